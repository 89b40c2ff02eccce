#pragma once

namespace engine {

class ILayoutElement;
class RectTransform;

/// The sizes an element asks for, from its layout providers (see ILayoutElement). Axis 0 is
/// horizontal, 1 vertical. With no provider: min 0, preferred 0, flexible 0.
class LayoutUtility {
public:
    /// The minimum size along `axis`.
    static float GetMinSize(const RectTransform* rect, int axis);
    /// The preferred size, never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    /// The share of leftover space asked for along `axis`.
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    /// Per-axis shorthands of the three above.
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
    /// The winning value of `property` among the element's providers, or `defaultValue`.
    static float GetLayoutProperty(const RectTransform* rect, float (ILayoutElement::*property)() const,
                                   float defaultValue);
    /// True when an enabled layout element on the object says to leave it out of layouts.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
