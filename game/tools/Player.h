#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
class CharacterController;
class Transform;
}  // namespace engine

/// Test harness: walks a character with the on-screen axes "Vertical" and "Horizontal", with gravity
/// and "Walk" / "Stand" animation triggers on a change of state.
class Player : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<engine::Transform> body;
    float speed = 6.0f;
    float gravity = 20.0f;
    int state = 0;  ///< 1 walking, 0 standing
    engine::Vector3 moveDirection;

    static void Reflect(engine::TypeBuilder<Player>& t);
    void Start() override;
    void Update() override;
};
