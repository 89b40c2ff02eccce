/*
 * Raises dust below a flying helicopter with a ray whose length adjusts itself. While flying, each
 * frame with a hit moves the dust, shortens the ray and plays the particles; each miss lengthens
 * the ray and stops them. Leaving the Fly state stops the particles once.
 */
#include "game/vehicles/ReachLand.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/Helicopter.h"

void ReachLand::Reflect(engine::TypeBuilder<ReachLand>& t)
{
    t.Field("ray", &ReachLand::ray)
        .Field("rayDistance", &ReachLand::rayDistance)
        .Field("groundLayer", &ReachLand::groundLayer)
        .Field("particleSystem", &ReachLand::particleSystem)
        .Field("particalpPosition", &ReachLand::particalpPosition);
}

void ReachLand::PlayAll(bool play)
{
    engine::GameObject* root = particleSystem.Get();
    if (!root) return;
    for (auto* ps : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Update asks for the same state frame after frame, so systems already in that state are
        // left alone.
        if (play && !ps->IsPlaying()) ps->Play(false);
        if (!play && !ps->IsStopped()) ps->Stop(false);
    }
}

void ReachLand::Start()
{
    heli_ = GetGameObject()->GetComponentInParent<Helicopter>();
    PlayAll(false);
}

void ReachLand::Update()
{
    Helicopter* heli = heli_.Get();
    engine::Transform* r = ray.Get();
    if (heli && r && heli->state == Helicopter::HelicoperState::Fly) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(r->GetPosition(), r->Forward(), hit, rayDistance, groundLayer.value)) {
            const engine::Vector3 p = r->GetPosition();
            // Placed straight below the ray's origin and one unit above its reach: a height of 10
            // with rayDistance 6 gives y = 5.
            particalpPosition = engine::Vector3(p.x, p.y - rayDistance + 1.0f, p.z);
            if (engine::GameObject* root = particleSystem.Get()) root->GetTransform()->SetPosition(particalpPosition);
            if (rayDistance > 0.0f) rayDistance -= 0.1f;
            PlayAll(true);
        } else {
            // Growth ends once the length has passed 8; the step is per frame, not per second.
            if (rayDistance <= 8.0f) rayDistance += 0.1f;
            PlayAll(false);
        }
        doStop = true;
    } else if (doStop) {
        PlayAll(false);
        // Cleared so that later frames on the ground skip the particle walk until the next flight
        // sets it again.
        doStop = false;
    }
}
