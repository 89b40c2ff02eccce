#pragma once
#include <string>
#include <typeindex>

/// An asset of the resource folders: its kind (the asset's type), its name and its resource path.
/// Creating a handle loads nothing; loading and unloading are the handle's own business.
class ResourceHandle {
public:
    ResourceHandle(std::type_index kind, std::string name, std::string path)
        : kind_(kind), name_(std::move(name)), path_(std::move(path))
    {
    }
    virtual ~ResourceHandle() = default;
    ResourceHandle(const ResourceHandle&) = delete;
    ResourceHandle& operator=(const ResourceHandle&) = delete;

    std::type_index Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    /// Folder path below the resource root, "/", the name; no extension.
    const std::string& Path() const { return path_; }
    /// True while this handle holds its loaded asset.
    virtual bool IsLoaded() const = 0;
    /// Drops the asset this handle holds; harmless when nothing was loaded.
    virtual void Unload() const = 0;

private:
    std::type_index kind_;
    std::string name_;
    std::string path_;
};
