/*
 * Holds the stateless steps for tasks with waiting people. A task fetches the loader, passes it to
 * Create with its spots, keeps the returned list, and hands that list to StopFacingCamera once the
 * vehicle has arrived.
 */
#include "game/levels/helicopter/PeopleTaskSteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cameras/LookAtCamera.h"
#include "game/levels/people/BusContainer.h"
#include "game/levels/people/DancePeople.h"
#include "game/levels/people/PeoplePositions.h"
#include "game/levels/people/PeoplePrefabLoader.h"

PeoplePrefabLoader* PeopleTaskSteps::Loader()
{
    BusContainer* bus = BusContainer::GetSington();
    return bus ? bus->Loader() : nullptr;
}

std::vector<engine::Ref<DancePeople>> PeopleTaskSteps::Create(PeoplePrefabLoader* loader, PeoplePositions* spots,
                                                              int count, const std::string& owner)
{
    // Zero or less means that no one is meant to wait, so this returns before a missing loader or
    // missing spots can be logged as an error.
    if (count <= 0) return {};
    if (!loader || !spots) {
        engine::Log::Error(owner + ": no person templates or no spots; no one waits");
        return {};
    }
    return loader->CreatePeople(spots, count);
}

void PeopleTaskSteps::StopFacingCamera(const std::vector<engine::Ref<DancePeople>>& people)
{
    for (const auto& p : people)
        if (DancePeople* person = p.Get())
            if (auto* look = person->GetGameObject()->GetComponent<LookAtCamera>()) look->SetEnabled(false);
}
