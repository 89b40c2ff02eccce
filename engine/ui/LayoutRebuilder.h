#pragma once

namespace engine {

class RectTransform;

/// Runs layout over a tree of rectangles: per axis (horizontal, then vertical), the providers'
/// sizes bottom-up, then content size fitters and layout groups top-down. Inactive objects take no part.
/// Only the subtrees of elements holding a layout group or a content size fitter are visited (the
/// other providers compute their sizes when asked); those elements are known without a search.
class LayoutRebuilder {
public:
    /// Lays out the tree under `root` (root included).
    static void Rebuild(RectTransform* root);
    /// Lays out the whole tree `element` belongs to, now.
    static void ForceRebuildLayoutImmediate(RectTransform* element);
    /// Lists or drops `element` after a layout group or fitter came to or left it (the parts call this).
    static void Track(RectTransform* element);
    /// Drops `element` (an element going away).
    static void Untrack(RectTransform* element);
    /// False when no element holds a layout group or fitter: every Rebuild returns at once.
    static bool HasWork();
};

}  // namespace engine
