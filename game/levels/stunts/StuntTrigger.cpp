/*
 * Reports a stunt hit when the first Player collider of a vehicle enters, and counts that
 * vehicle's colliders in inside_ so that the others are absorbed until the last has left. Enter
 * and exit must agree on the key, so both use the root of the collider's hierarchy.
 */
#include "game/levels/stunts/StuntTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/stunts/StuntDetector.h"

void StuntTrigger::Reflect(engine::TypeBuilder<StuntTrigger>& t)
{
    t.Field("stuntName", &StuntTrigger::stuntName)
        .Field("keepTime", &StuntTrigger::keepTime)
        .Field("slowMode", &StuntTrigger::slowMode);
}

void StuntTrigger::OnTriggerEnter(engine::Collider* other)
{
    if (!other) return;
    StuntDetector* detector = StuntDetector::single();
    if (other->GetGameObject()->CompareTag("Player")) {
        // An entry whose vehicle was destroyed while inside can no longer be matched by an exit,
        // so it is swept out here.
        std::erase_if(inside_, [](const auto& e) { return !e.first.Get(); });
        engine::GameObject* root = other->GetTransform()->GetRoot()->GetGameObject();
        auto it = std::find_if(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first.Get() == root; });
        // The body, the probe and the trigger box of one car are one pass, not three stunts.
        if (it != inside_.end()) {
            ++it->second;
        } else {
            inside_.emplace_back(root, 1);
            if (detector) detector->AddStunts(stuntName, GetGameObject(), keepTime);
        }
    }
    // This stands outside the tag check and the count, so each entering collider starts a slow
    // motion of its own.
    if (slowMode && detector) detector->StarSlow(0.5f);
}

void StuntTrigger::OnTriggerExit(engine::Collider* other)
{
    if (!other || !other->GetGameObject()->CompareTag("Player")) return;
    engine::GameObject* root = other->GetTransform()->GetRoot()->GetGameObject();
    auto it = std::find_if(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first.Get() == root; });
    // Three colliders inside count down 3, 2, 1, 0, and only at 0 does the next entry become a new
    // pass. An exit without a matching entry is ignored.
    if (it != inside_.end() && --it->second <= 0) inside_.erase(it);
}
