/*
 * Deals person templates like cards and creates waiting people from them. Each draw moves a
 * template from the free list to the used list, and an empty free list is refilled from the used
 * one. CreatePeople pairs each dealt template with a spot taken from PeoplePositions. The lists
 * persist between calls, so successive groups continue the same pass.
 */
#include "game/levels/people/PeoplePrefabLoader.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/people/DancePeople.h"
#include "game/levels/people/PeoplePositions.h"

void PeoplePrefabLoader::Reflect(engine::TypeBuilder<PeoplePrefabLoader>& t)
{
    t.Field("dancePeoplePrefabList", &PeoplePrefabLoader::dancePeoplePrefabList)
        .Field("usedDancePeoplePrefabList", &PeoplePrefabLoader::usedDancePeoplePrefabList);
}

engine::Prefab PeoplePrefabLoader::RandomDancePeoplePrefab()
{
    // With three templates, three draws give each once; the fourth starts a new pass and may
    // repeat the third.
    if (dancePeoplePrefabList.empty()) {
        dancePeoplePrefabList.insert(dancePeoplePrefabList.end(), usedDancePeoplePrefabList.begin(),
                                     usedDancePeoplePrefabList.end());
        usedDancePeoplePrefabList.clear();
    }
    // Still empty after the refill means that both lists were empty.
    if (dancePeoplePrefabList.empty()) {
        engine::Log::Error("PeoplePrefabLoader: no person template to hand out", GetGameObject());
        return {};
    }
    const int i = PeoplePositions::DrawIndex(int(dancePeoplePrefabList.size()));
    engine::Prefab prefab = dancePeoplePrefabList[i];
    dancePeoplePrefabList.erase(dancePeoplePrefabList.begin() + i);
    usedDancePeoplePrefabList.push_back(prefab);
    return prefab;
}

std::vector<engine::Ref<DancePeople>> PeoplePrefabLoader::CreatePeople(PeoplePositions* spots, int count)
{
    std::vector<engine::Ref<DancePeople>> people;
    if (count <= 0) return people;
    if (!spots) {
        engine::Log::Error("PeoplePrefabLoader: no standing spots; nobody waits", GetGameObject());
        return people;
    }
    const int free = spots->FreeGetInCount();
    // Only a warning: the loop below stops by itself when the spots run out. With 5 wanted and 3
    // free, the fourth draw returns null and up to three people are returned.
    if (free < count)
        engine::Log::Warning("PeoplePrefabLoader: " + std::to_string(count) + " people wanted, " +
                                 std::to_string(free) + " free spots; creating " + std::to_string(free),
                             spots->GetGameObject());
    // Counts attempts, not people. A failed creation uses up its turn, its spot and its template,
    // so the result can be shorter than count even with enough spots.
    for (int made = 0; made < count; ++made) {
        engine::Transform* spot = spots->RandomGetInPosition();
        if (!spot) break;
        engine::Prefab prefab = RandomDancePeoplePrefab();
        // Without a template no later turn could succeed either, so the loop ends instead of going
        // on.
        if (prefab.IsEmpty()) break;
        engine::GameObject* go = prefab.Instantiate(spot->GetPosition(), spot->GetRotation());
        if (!go) continue;
        DancePeople* person = go->GetComponent<DancePeople>();
        if (!person) {
            engine::Log::Error("PeoplePrefabLoader: template " + prefab.path + " has no DancePeople", go);
            // Destroyed so that no figure is left standing that nobody could send to the vehicle.
            engine::Destroy(go);
            continue;
        }
        people.push_back(person);
    }
    return people;
}
