/*
 * Moves a character from two virtual axes in each Update. Vertical drives it along its forward
 * direction and Horizontal turns the whole object, while the body child is turned separately to
 * face the way it walks. The fall speed is carried between frames in moveDirection.y.
 */
#include "game/tools/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"

namespace {

float Axis(const char* name)
{
    const engine::VirtualAxisRegistry* axes = engine::VirtualAxisRegistry::Main();
    return axes ? axes->GetAxis(name) : 0.0f;
}

}  // namespace

void Player::Reflect(engine::TypeBuilder<Player>& t)
{
    t.Field("animator", &Player::animator)
        .Field("controller", &Player::controller)
        .Field("body", &Player::body)
        .Field("speed", &Player::speed)
        .Field("gravity", &Player::gravity)
        .Field("state", &Player::state)
        .Field("moveDirection", &Player::moveDirection);
}

void Player::Start()
{
    // This replaces any controller assigned through the reflected field.
    controller = GetGameObject()->GetComponent<engine::CharacterController>();
}

void Player::Update()
{
    const float dt = engine::Time::DeltaTime();
    const float v = Axis("Vertical");
    const float h = Axis("Horizontal");
    engine::Transform* self = GetTransform();
    moveDirection = engine::Vector3(0.0f, moveDirection.y, 0.0f) + self->Forward() * (v * speed);
    // Gravity is an acceleration, so dt is applied here and again in Move.
    moveDirection.y -= gravity * dt;
    // Steering is mirrored while walking backwards.
    const float turn = v < 0.0f ? -h : h;
    // With no vertical input the body keeps its last facing.
    if (engine::Transform* b = body.Get(); b && v != 0.0f) {
        const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, v > 0.0f ? 0.0f : 180.0f, 0.0f);
        // At dt 0.02 this covers a tenth of the remaining turn.
        b->SetLocalRotation(engine::Quaternion::Slerp(b->GetLocalRotation(), facing, 5.0f * dt));
    }
    self->Rotate(engine::Vector3(0.0f, turn * 100.0f * dt, 0.0f), engine::Space::World);
    const int now = (v != 0.0f || turn != 0.0f) ? 1 : 0;
    // The trigger is set on a change only, not every frame.
    if (now != state) {
        state = now;
        if (engine::Animator* a = animator.Get()) a->SetTrigger(state == 1 ? "Walk" : "Stand");
    }
    if (engine::CharacterController* c = controller.Get()) c->Move(moveDirection * dt);
}
