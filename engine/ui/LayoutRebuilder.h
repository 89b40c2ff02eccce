#pragma once

namespace engine {

class RectTransform;

/// Runs layout over a tree of rectangles: per axis (horizontal, then vertical), the providers'
/// sizes bottom-up, then content size fitters and layout groups top-down. Inactive objects take no part.
class LayoutRebuilder {
public:
    /// Lays out the tree under `root` (root included).
    static void Rebuild(RectTransform* root);
    /// Lays out the whole tree `element` belongs to, now.
    static void ForceRebuildLayoutImmediate(RectTransform* element);
};

}  // namespace engine
