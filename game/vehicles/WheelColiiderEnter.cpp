/*
 * Compares the object under the wheel with the one remembered from the last frame and sends
 * messages on a change. The pair target and hasHit carries that memory between calls.
 */
#include "game/vehicles/WheelColiiderEnter.h"

#include "engine/core/Value.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace {

// Objects without a handler for the message are let through silently.
void Tell(GameObject* to, const char* message)
{
    if (to) to->SendMessage(message, SendMessageOptions::DontRequireReceiver);
}

}  // namespace

void WheelColiiderEnter::Start()
{
    wheel = GetComponent<WheelCollider>();
    if (!wheel) {
        SetEnabled(false);
        return;
    }
    // The own object stands for "touching nothing".
    target = GetGameObject();
}

void WheelColiiderEnter::Update()
{
    WheelCollider* w = wheel.Get();
    if (!w) return;
    WheelHit now;
    GameObject* touched = nullptr;
    if (w->GetGroundHit(now) && now.collider) {
        hit = now;
        touched = now.collider->GetGameObject();
    }
    if (!touched) {
        if (hasHit) Tell(target.Get(), "OnWheelHitExit");
        // Forgetting the old object makes a landing on the same ground count as a new contact.
        target = GetGameObject();
        hasHit = false;
        return;
    }
    if (touched != target.Get()) {
        Tell(target.Get(), "OnWheelHitExit");
        target = touched;
        Tell(touched, "OnWheelHitEnter");
        hasHit = true;
    } else if (!hasHit) {
        // Reached when the touched object already is the target but no contact was recorded.
        Tell(touched, "OnWheelHitEnter");
        hasHit = true;
    }
}

void WheelColiiderEnter::Reflect(TypeBuilder<WheelColiiderEnter>& t)
{
    t.Field("wheel", &WheelColiiderEnter::wheel)
        .Field("hasHit", &WheelColiiderEnter::hasHit)
        .Field("target", &WheelColiiderEnter::target);
}
