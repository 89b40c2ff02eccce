#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A trigger that brings up a help template once, when the player's vehicle enters.
class LevelTip2 : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LevelTip2>& t);
    void OnTriggerEnter(engine::Collider* other) override;

    std::string Tip = "Tip2";
};
