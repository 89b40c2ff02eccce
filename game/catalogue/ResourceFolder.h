#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/catalogue/ResourceHandle.h"
#include "game/catalogue/TemplateHandle.h"
#include "game/catalogue/TypedHandle.h"

namespace engine {
class GameObject;
}

/// The handle type of an asset kind: templates for the scene-object type, typed handles otherwise.
template <class T>
struct HandleFor {
    using type = TypedHandle<T>;
};
template <>
struct HandleFor<engine::GameObject> {
    using type = TemplateHandle;
};
template <class T>
using HandleOf = typename HandleFor<T>::type;

/// One folder of the resource table: its own handles in row order, and its subfolders (by accessor,
/// so that using a folder builds none of its children's lists until the recursive list is asked for).
class ResourceFolder {
public:
    using Contents = std::vector<const ResourceHandle*>;
    using Accessor = ResourceFolder& (*)();

    ResourceFolder(std::vector<std::unique_ptr<ResourceHandle>> handles, std::vector<Accessor> children);
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    /// A row of kind T (used by the generated tables).
    template <class T>
    static std::unique_ptr<ResourceHandle> Row(const char* name, const char* path)
    {
        return std::make_unique<HandleOf<T>>(name, path);
    }

    /// The folder's own handles; read-only.
    const Contents& GetContents() const { return own_; }
    /// The own handles followed by those of every subfolder at any depth; built once, then the same list.
    const Contents& GetContentsRecursive();
    /// The handle at row `index`, as the handle type H of its kind.
    template <class H>
    const H& At(std::size_t index) const
    {
        return static_cast<const H&>(*own_[index]);
    }
    /// A new list of the handles of `source` whose kind is exactly T.
    template <class T>
    static std::vector<const HandleOf<T>*> Filter(const Contents& source)
    {
        std::vector<const HandleOf<T>*> out;
        for (const ResourceHandle* h : source)
            if (h->Kind() == std::type_index(typeid(T))) out.push_back(static_cast<const HandleOf<T>*>(h));
        return out;
    }
    /// Asks each own handle, in order, to unload.
    void UnloadAll() const;
    /// Asks each handle of the recursive list, in order, to unload.
    void UnloadAllRecursive();

private:
    std::vector<std::unique_ptr<ResourceHandle>> handles_;
    Contents own_;
    std::vector<Accessor> children_;
    std::optional<Contents> recursive_;
};
