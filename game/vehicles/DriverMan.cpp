/*
 * Each frame picks a left, right or idle driving state from the sign of the horizontal steering
 * axis.
 */
#include "game/vehicles/DriverMan.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxisRegistry.h"

void DriverMan::Reflect(engine::TypeBuilder<DriverMan>& t)
{
    (void)t;
}

void DriverMan::Update()
{
    engine::Animator* anim = GetGameObject()->GetComponent<engine::Animator>();
    auto* reg = engine::VirtualAxisRegistry::Second();
    if (!anim || !reg) return;
    const float h = reg->GetAxis("Horizontal");
    const char* state = h > 0.0f ? "DriveTurnRight" : (h < 0.0f ? "DriveTurnLeft" : "IdleDrive");
    // Fading only when another state is current keeps a held direction from restarting its clip.
    if (!anim->GetCurrentAnimatorStateInfo(0).IsName(state)) anim->CrossFade(state, 0.1f, 0);
}
