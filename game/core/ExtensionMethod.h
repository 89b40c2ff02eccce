#pragma once

namespace engine {
class Transform;
}

namespace ExtensityMethodLibrary {

/// Object-tree tests used by the tools and the widget stack.
class ExtensionMethod {
public:
    /// False when `child` (or `root`) is none; otherwise whether `child` is `root` or lies below it.
    static bool HasChildNode(const engine::Transform* root, const engine::Transform* child);
};

}  // namespace ExtensityMethodLibrary
