#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Keeps a world-space panel turned so that its forward axis points at the main camera.
class SceneFaceCanvas : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SceneFaceCanvas>& t);
    void Update() override;
};
