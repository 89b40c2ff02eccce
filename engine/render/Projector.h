#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class Material;
template <class T>
class TypeBuilder;

/// Projects a material onto what lies in its view volume (a lamp's light pool, a shadow blob); kept as
/// state and switched by `enabled`.
class Projector : public Behaviour {
public:
    static void Reflect(TypeBuilder<Projector>& t);

    std::shared_ptr<Material> material;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    int ignoreLayers = 0;  ///< layer mask of what it does not project onto
};

}  // namespace engine
