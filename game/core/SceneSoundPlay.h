#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Plays soundName when its object starts and stops it when the object is disabled.
class SceneSoundPlay : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SceneSoundPlay>& t);
    void Start() override;
    void OnDisable() override;

    std::string soundName = "Water_OceanLoop";
};
