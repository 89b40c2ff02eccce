/*
 * Measures the object's speed from its movement between frames and cuts the smoke above 5 units
 * per second, restoring the starting emission rate at or below that.
 */
#include "game/vehicles/SmokePar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

void SmokePar::Reflect(engine::TypeBuilder<SmokePar>& t)
{
    t.Field("smoke", &SmokePar::smoke).Field("speed", &SmokePar::speed);
}

void SmokePar::Start()
{
    lastPosition_ = GetTransform()->GetPosition();
    if (engine::ParticleSystem* ps = smoke.Get()) startRate_ = ps->Emission().rateOverTime;
}

void SmokePar::Update()
{
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 p = GetTransform()->GetPosition();
    // A frame with zero dt keeps the previous speed and avoids a division by zero. Moving 0.2
    // units in 0.02 s gives 10, which turns the smoke off.
    if (dt > 0.0f) speed = (p - lastPosition_).Magnitude() / dt;
    lastPosition_ = p;
    if (engine::ParticleSystem* ps = smoke.Get()) ps->Emission().rateOverTime = speed > 5.0f ? 0.0f : startRate_;
}
