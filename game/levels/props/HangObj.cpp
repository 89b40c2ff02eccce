/*
 * Hangs a load on the current vehicle's cargo hook and releases it, by changing the load's parent
 * and switching its rigidbody between kinematic and dynamic. The link is noted on both sides, in
 * `isHooked` here and in `HookedObj` on the hook. The hook is not stored: it is looked up through
 * the game rules on each call.
 */
#include "game/levels/props/HangObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/props/HookAnimation.h"
#include "game/vehicles/HelicopterCtrl.h"

void HangObj::Reflect(engine::TypeBuilder<HangObj>& t)
{
    t.Field("connectPoint", &HangObj::connectPoint)
        .Field("isHooked", &HangObj::isHooked)
        .Method("SetHooked", &HangObj::SetHooked)
        .Method("SetUnHooked", &HangObj::SetUnHooked);
}

HookAnimation* HangObj::PlayerHook()
{
    CarParkGameRule* rules = CarParkGameRule::single();
    engine::GameObject* vehicle = rules ? rules->userCar.Get() : nullptr;
    auto* fittings = vehicle ? vehicle->GetComponent<HelicopterCtrl>() : nullptr;
    engine::Component* hook = fittings ? fittings->hook.Get() : nullptr;
    // Any gap in the chain above arrives here as null; the cast also gives null for a component
    // that is not a HookAnimation.
    return dynamic_cast<HookAnimation*>(hook);
}

void HangObj::SetHooked()
{
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    isHooked = true;
    HookAnimation* hook = PlayerHook();
    engine::Transform* point = hook ? hook->connectPoint.Get() : nullptr;
    if (!point) {
        engine::Log::Error(GetGameObject()->Name() + ": the current vehicle has no cargo hook to hang on",
                           GetGameObject());
        return;
    }
    GetTransform()->SetParent(point);
    // Only the position is matched to the connect point; no rotation is set here.
    GetTransform()->SetPosition(point->GetPosition());
    hook->HookedObj = GetGameObject();
}

void HangObj::SetUnHooked()
{
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    isHooked = false;
    engine::Transform* root = GetTransform()->GetRoot();
    // Moves the load out of the whole hierarchy it hung in, not just off the connect point.
    GetTransform()->SetParent(root == GetTransform() ? nullptr : root->GetParent());
    // The hook is cleared only if it names this load, so releasing one load leaves the record of
    // another alone.
    if (HookAnimation* hook = PlayerHook(); hook && hook->HookedObj.Get() == GetGameObject()) hook->HookedObj = nullptr;
}

void HangObj::OnTriggerExit(engine::Collider* other)
{
    if (!other || !other->GetGameObject()->CompareTag("Hook")) return;
    isHooked = false;
    // The new parent is worked out from the hook's root, not from the load's own as in
    // SetUnHooked.
    GetTransform()->SetParent(other->GetTransform()->GetRoot()->GetParent());
}
