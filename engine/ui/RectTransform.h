#pragma once
#include <array>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
class TypeBuilder;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class ILayoutElement;
class LayoutGroup;
class Mask;
class RectMask2D;

/// An axis of a UI rectangle.
enum class RectAxis { Horizontal = 0, Vertical = 1 };
/// An edge of a parent rectangle.
enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

/// The placement of a UI element: a rectangle anchored in its parent's rectangle.
///
/// The anchors are fractions of the parent's rectangle (min and max corners); the pivot is the
/// element's own fixed point as a fraction of its size; the anchored position is the pivot's offset
/// from the anchor reference point (the anchors' span interpolated by the pivot); the size delta is
/// the size beyond the anchors' span. The resulting rectangle is in the element's local space with
/// the pivot at the origin. The local position follows from all of these and the parent's rectangle:
/// it is brought up to date whenever this element is read or written, and for every element by the
/// UI system's layout pass (see UiSystem). A local position written through Transform is taken as a
/// new anchored position. A root canvas drives its own rectangle (screen size over scale factor).
class RectTransform : public Transform {
public:
    RectTransform() { placesUi_ = true; }
    ~RectTransform() override;
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<RectTransform>& t);

    /// The lower-left anchor, a fraction of the parent's rectangle.
    Vector2 GetAnchorMin() const;
    /// Moves the lower-left anchor; the anchored position is kept.
    void SetAnchorMin(Vector2 v);
    /// The upper-right anchor.
    Vector2 GetAnchorMax() const;
    /// Moves the upper-right anchor; the anchored position is kept.
    void SetAnchorMax(Vector2 v);
    /// The pivot, a fraction of the element's own size.
    Vector2 GetPivot() const;
    /// Moves the pivot; the anchored position is kept, so the rectangle moves around it.
    void SetPivot(Vector2 v);
    /// The size beyond the anchors' span.
    Vector2 GetSizeDelta() const;
    /// Sets the size beyond the anchors' span.
    void SetSizeDelta(Vector2 v);
    /// The pivot's offset from the anchor reference point.
    Vector2 GetAnchoredPosition() const;
    /// Moves the element by its anchored position.
    void SetAnchoredPosition(Vector2 v);
    /// The anchored position with the local z.
    Vector3 GetAnchoredPosition3D() const;
    /// Sets the anchored position and the local z.
    void SetAnchoredPosition3D(Vector3 v);
    /// The lower-left corner's offset from the lower-left anchor.
    Vector2 GetOffsetMin() const;
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(Vector2 v);
    /// The upper-right corner's offset from the upper-right anchor.
    Vector2 GetOffsetMax() const;
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(Vector2 v);

    /// The rectangle in local space (pivot at the origin).
    Rect GetRect() const;
    /// Sets the size along `axis` to `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors to one edge of the parent at `inset` from it with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    /// The four corners in local space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The four corners in world space, same order. For screen-space canvases world space is screen pixels.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Converts a screen point (pixels, origin bottom-left) to a point in this rectangle's local space;
    /// false when the element is seen edge-on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    /// True when the screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// The screen point of the rectangle's centre.
    Vector2 ScreenCenter() const;

    /// The parent's rectangle transform, or null.
    RectTransform* GetParentRect() const;
    /// Brings this element's and its parents' local positions up to date with their rectangles.
    void UpdatePlacement() const;

    /// Rectangle size for a parent of size `parentSize`.
    Rect ComputeRect(Vector2 parentSize) const;
    /// Places the element inside a parent rectangle already brought up to date (used by walks over a
    /// canvas that go parent first).
    void PlaceIn(const Rect& parentRect) const;

    /// UI parts on this element's object, registered by the parts themselves (one of each kind), so
    /// that walks over a canvas find them without searching components.
    struct Parts {
        Canvas* canvas = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        std::vector<ILayoutElement*> layoutElements;
    };
    /// The UI parts on this object (maintained by the parts).
    Parts& UiParts() { return parts_; }
    const Parts& UiParts() const { return parts_; }
    /// The rectangle transform of `c`'s object, or null when that object has a plain transform.
    static RectTransform* Of(const Component* c);
    /// `t` as a rectangle transform, or null when it is a plain one (no cast on the layout's walks).
    static RectTransform* Cast(Transform* t) { return t && t->PlacesUi() ? static_cast<RectTransform*>(t) : nullptr; }

    /// What the UI system's last walk handed to this element's children: the element's rectangle,
    /// its local-to-screen matrix, the clip and the pointer state below it. Kept so that a changed
    /// element's subtree can be placed again alone.
    struct WalkRecord {
        Rect parentRect;  ///< this element's rectangle (its children's parent rectangle)
        float m[6] = {1, 0, 0, 1, 0, 0};
        // m's offset before the parent's offset is added: the local offset turned and scaled by the
        // parent. While the parent only moves, the offset is this plus the parent's, the same sums.
        float lin[2] = {0, 0};
        bool blocked = false;
        bool clipped = false;
        Rect clip;
        int sortingOrder = 0;
        size_t group = 0;
        uint64_t walk = 0;     ///< the walk that wrote the record; 0 for none
        uint64_t pending = 0;  ///< the partial walk that found this element changed
    };

protected:
    void OnTransformParentChanged() override;
    void OnUiPlacementChanged() override { MarkPlaced(); }

private:
    friend class Canvas;
    friend class UiSystem;
    // Elements whose placement or rectangle changed since a walk last placed them, each listed
    // once (process-wide, main thread only); the UI system takes its own out on its next walk.
    static inline std::vector<RectTransform*> placed_;
    void MarkPlaced() const;
    void Unqueue() const;
    void Absorb() const;
    void Place(Vector2 parentRef) const;
    void MarkIfReshaped(Vector2 parentRef) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRect() const;
    bool DrivenByCanvas() const;
    void DriveFromCanvas() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    // What the last placement used and wrote; a local position that differs was set from outside.
    mutable Vector2 placedRef_;
    mutable Vector2 placedLocal_;
    // The parent reference and anchored position at the last placement that marked the element as
    // placed anew, and whether an anchor, the pivot or the size took other bits since (every writer
    // of those compares what it writes, so a placement need not).
    mutable Vector2 shapeRef_;
    mutable Vector2 shapeAnchored_;
    mutable bool reshaped_ = true;
    // Writes `v` into one of the shape values, noting a change of bits.
    void Reshape(float& field, float v) const;
    void Reshape(Vector2& field, Vector2 v) const;
    mutable int queued_ = -1;  // index in placed_, or -1
    WalkRecord record_;
    Parts parts_;
};

}  // namespace engine
