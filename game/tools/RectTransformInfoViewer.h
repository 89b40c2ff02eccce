#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
class RectTransform;
}  // namespace engine

/// Developer tool: reads out a screen element's rectangle layout every frame, and moves its anchors onto
/// where its pivot sits in its parent, keeping its place and size.
class RectTransformInfoViewer : public engine::Behaviour {
public:
    /// The layout values of one element.
    struct RectValueInfo {
        engine::Vector2 anchoredPosition;
        engine::Vector3 anchoredPosition3D;
        engine::Vector2 anchorMax;
        engine::Vector2 anchorMin;
        engine::Vector2 offsetMax;
        engine::Vector2 offsetMin;
        engine::Vector2 pivot;
        engine::Rect rect;
        engine::Vector2 rectSize;
        engine::Vector2 sizeDelta;
        engine::Vector2 inParentAnchor;

        /// Copies the rect's layout values; nothing for a null rect.
        void GetValueInfo(const engine::RectTransform* rect);
    };

    engine::Ref<engine::RectTransform> targetRect;
    RectValueInfo valueInfo;

    static void Reflect(engine::TypeBuilder<RectTransformInfoViewer>& t);

    /// Editor reset: the element's own rectangle transform.
    void Reset();
    void Update() override;
    /// Apply the last read inParentAnchor on the horizontal axis, the vertical axis, or both.
    void SetHorizontalToParentAnchor();
    void SetVerticalToParentAnchor();
    void SetAllAnchorToParentAnchor();

    /// Collapses the anchors of one axis (0 horizontal, 1 vertical) onto `inParentAnchor`, zeroes the
    /// anchored position there and restores the size; logs an error for a null rect.
    static void SetToParentAnchorByAxis(engine::RectTransform* rect, engine::Vector2 inParentAnchor, int axis);
    /// The same on both axes.
    static void SetToParentAnchorBothAxis(engine::RectTransform* rect, engine::Vector2 inParentAnchor);
    /// Where the element's pivot stands in its parent, as fractions of the parent's size; (0.5, 0.5)
    /// when the parent is not a rectangle.
    static engine::Vector2 CaculateInParentAnchor(const engine::RectTransform* rect);
    /// currentPosition / parentSizeValue + min + (max - min) * pivot; 0.5 for a parent of no size.
    static float CaculateAnchorPosition(float currentPosition, float parentSizeValue, float contentAnchorMin,
                                        float contentAnchorMax, float contentPivot);
};
