#pragma once
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/catalogue/ResourceHandle.h"

namespace engine {
class GameObject;
class Json;
class Transform;
}  // namespace engine

/// A handle of an object template; its kind is the scene-object type.
class TemplateHandle : public ResourceHandle {
public:
    TemplateHandle(std::string name, std::string path);

    /// The template's document, loaded on first call and kept; null when missing or malformed.
    std::shared_ptr<const engine::Json> Load() const;
    /// A live copy of the template under `parent` (may be null); null when it does not load.
    engine::GameObject* Instantiate(engine::Transform* parent = nullptr) const;
    /// As Instantiate, at a world position and rotation.
    engine::GameObject* Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Transform* parent = nullptr) const;
    bool IsLoaded() const override { return document_ != nullptr; }
    void Unload() const override { document_.reset(); }

private:
    mutable std::shared_ptr<const engine::Json> document_;
};
