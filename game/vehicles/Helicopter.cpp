#include "game/vehicles/Helicopter.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

void Helicopter::Reflect(engine::TypeBuilder<Helicopter>& t)
{
    t.Field("isCanUse", &Helicopter::isCanUse)
        .Field("isEasyMode", &Helicopter::isEasyMode)
        .Field("hp", &Helicopter::hp)
        .Field("maxHeight", &Helicopter::maxHeight)
        .Field("powerSpeed", &Helicopter::powerSpeed)
        .Field("powerValue", &Helicopter::powerValue)
        .Field("upAcceleration", &Helicopter::upAcceleration)
        .Field("sideAcceleration", &Helicopter::sideAcceleration)
        .Field("forwardAcceleration", &Helicopter::forwardAcceleration)
        .Field("maxSpeed", &Helicopter::maxSpeed)
        .Field("stableValue", &Helicopter::stableValue)
        .Field("landDetectDistance", &Helicopter::landDetectDistance)
        .Field("bodyAngle", &Helicopter::bodyAngle)
        .Field("rigibody", &Helicopter::rigibody)
        .Field("body", &Helicopter::body)
        .Field("state", &Helicopter::state)
        .Field("hitEffect", &Helicopter::hitEffect)
        .Field("fireEffct", &Helicopter::fireEffct)
        .Field("expoEffct", &Helicopter::expoEffct)
        .Field("breakBodys", &Helicopter::breakBodys)
        .Field("uper", &Helicopter::uper)
        .Field("center", &Helicopter::center)
        .Field("landTime", &Helicopter::landTime)
        .Method("OpenColliders", &Helicopter::OpenColliders)
        .Method("CloseColliders", &Helicopter::CloseColliders)
        .Method("SetDestory", &Helicopter::SetDestory)
        .Method("StartDestory", &Helicopter::StartDestory);
}

void Helicopter::OpenColliders() {}

void Helicopter::CloseColliders() {}

void Helicopter::SetDestory() {}

void Helicopter::StartDestory() {}

void Helicopter::Start() {}

void Helicopter::FixedUpdate() {}

void Helicopter::OnCollisionEnter(const engine::Collision& collision) {}

void Helicopter::TakeOff() {}

void Helicopter::Land() {}

void Helicopter::Level() {}

void Helicopter::StartBob() {}

void Helicopter::StopBob() {}

void Helicopter::SetUpColliders(bool on) {}
