/*
 * Owns a folder's handles and keeps raw pointers to them in own_, which stay valid because
 * handles_ is not changed after construction.
 */
#include "game/catalogue/ResourceFolder.h"

ResourceFolder::ResourceFolder(std::vector<std::unique_ptr<ResourceHandle>> handles, std::vector<Accessor> children)
    : handles_(std::move(handles)), children_(std::move(children))
{
    own_.reserve(handles_.size());
    for (const auto& h : handles_) own_.push_back(h.get());
}

const ResourceFolder::Contents& ResourceFolder::GetContentsRecursive()
{
    if (recursive_) return *recursive_;
    Contents all(own_);
    for (Accessor child : children_) {
        // Calling the accessor reaches the subfolder only now; its recursive list already includes
        // deeper levels, and each level caches its own.
        const Contents& sub = child().GetContentsRecursive();
        all.insert(all.end(), sub.begin(), sub.end());
    }
    recursive_ = std::move(all);
    return *recursive_;
}

void ResourceFolder::UnloadAll() const
{
    for (const ResourceHandle* h : own_) h->Unload();
}

void ResourceFolder::UnloadAllRecursive()
{
    for (const ResourceHandle* h : GetContentsRecursive()) h->Unload();
}
