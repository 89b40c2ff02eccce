#pragma once

namespace engine {

/// Something that tells layout groups and size fitters how big its element wants to be. A value
/// below 0 means "no opinion". Among an element's providers the highest priority with an opinion
/// wins (ties: the largest value); LayoutElement components have priority 1 by default, the rest 0.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// The sizes and the priority of this provider (see the class comment).
    virtual float MinWidth() const { return 0.0f; }
    virtual float PreferredWidth() const { return 0.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return 0.0f; }
    virtual float PreferredHeight() const { return 0.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
    /// True while the provider takes part (its behaviour is enabled on an active object).
    virtual bool LayoutActive() const = 0;
    /// Recomputes what depends on children (layout groups); called bottom-up by the layout pass.
    virtual void CalculateLayoutInputHorizontal() {}
    /// The vertical counterpart, after every horizontal placement is done.
    virtual void CalculateLayoutInputVertical() {}
};

}  // namespace engine
