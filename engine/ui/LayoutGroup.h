#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;

/// The base of components that place and size their children (see UiSystem for when). Children
/// that take part are the active ones with a RectTransform that no layout element leaves out.
/// Placed children are anchored to the group's upper-left corner.
class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<LayoutGroup>& t);

    /// Places and sizes the children along each axis (the layout pass calls these, horizontal first).
    virtual void SetLayoutHorizontal() = 0;
    /// The vertical counterpart.
    virtual void SetLayoutVertical() = 0;
    /// Collects the children that take part; then computes the group's own sizes.
    void CalculateLayoutInputHorizontal() override;
    /// Computes the group's own vertical sizes.
    void CalculateLayoutInputVertical() override {}

    /// The group's own sizes, from its children (valid after the calculate steps).
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }
    bool LayoutActive() const override { return IsActiveAndEnabled(); }

    /// The children that took part in the last layout.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    /// The group's rectangle.
    RectTransform* GetRectTransform() const;

    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnDestroy() override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    LayoutGroup() = default;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    /// Where content of `requiredSpaceWithoutPadding` starts along `axis` given the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// 0, 0.5 or 1: the child alignment along `axis` (0 left/top).
    float GetAlignmentOnAxis(int axis) const;
    /// Places `child` at `pos` from the upper-left along `axis`, keeping its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scale = 1.0f);
    /// Places and sizes `child` along `axis`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale);

    std::vector<RectTransform*> rectChildren_;

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
