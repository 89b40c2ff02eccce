#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A ramp or ring: reports `stuntName` when the player passes; with `slowMode`, any entry slows
/// the game down for a moment. A vehicle whose several tagged colliders pass reports once per pass.
class StuntTrigger : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<StuntTrigger>& t);
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    std::string stuntName;
    float keepTime = 1;
    bool slowMode = false;

private:
    /// Player colliders inside, per vehicle root.
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> inside_;
};
