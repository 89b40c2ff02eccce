#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/scene/Resources.h"
#include "game/catalogue/ResourceHandle.h"
#include "game/catalogue/TextAsset.h"

/// A handle of an asset of type T (an engine asset class). Load keeps the asset until Unload.
template <class T>
class TypedHandle : public ResourceHandle {
public:
    TypedHandle(std::string name, std::string path) : ResourceHandle(typeid(T), std::move(name), std::move(path)) {}

    /// The asset, loaded on first call and kept; null when it does not load as a T.
    std::shared_ptr<T> Load() const
    {
        if (!asset_) {
            if constexpr (std::is_same_v<T, TextAsset>)
                asset_ = TextAsset::Load(Path());
            else
                asset_ = engine::Resources::Load<T>(Path());
        }
        return asset_;
    }
    bool IsLoaded() const override { return asset_ != nullptr; }
    void Unload() const override { asset_.reset(); }

private:
    mutable std::shared_ptr<T> asset_;
};
