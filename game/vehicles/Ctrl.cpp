/*
 * Starts the rigid body on its own object moving along x at 10, and does nothing without one.
 */
#include "game/vehicles/Ctrl.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void Ctrl::Start()
{
    if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity({10.0f, 0.0f, 0.0f});
}

void Ctrl::Reflect(TypeBuilder<Ctrl>& t)
{
    t.Field("speed", &Ctrl::speed).Field("target", &Ctrl::target);
}
