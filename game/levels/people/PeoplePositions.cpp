/*
 * Keeps the standing spots of an area and deals them out at random, each at most once. Both public
 * draws go through Take, which moves a spot from its free list to its used list. The markers are
 * hidden, but their transforms still supply position and rotation.
 */
#include "game/levels/people/PeoplePositions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"

void PeoplePositions::Reflect(engine::TypeBuilder<PeoplePositions>& t)
{
    t.Field("emptyGetInPosition", &PeoplePositions::emptyGetInPosition)
        .Field("usedGetInPositionList", &PeoplePositions::usedGetInPositionList)
        .Field("emptyGetOffPosition", &PeoplePositions::emptyGetOffPosition)
        .Field("usedGetOffPositionList", &PeoplePositions::usedGetOffPositionList);
}

void PeoplePositions::Start()
{
    HideFreeSpots();
}

void PeoplePositions::HideFreeSpots()
{
    for (auto* list : {&emptyGetInPosition, &emptyGetOffPosition})
        for (auto& spot : *list)
            if (engine::Transform* s = spot.Get()) s->GetGameObject()->SetActive(false);
}

// Counts just live markers, which matches how many times Take can succeed, because Take drops the
// dead ones.
int PeoplePositions::FreeGetInCount() const
{
    int n = 0;
    for (const auto& spot : emptyGetInPosition)
        if (spot) ++n;
    return n;
}

int PeoplePositions::DrawIndex(int count)
{
    if (count <= 0) return 0;
    // The range is a multiple of count, so the remainder favours no index: for count 3, the values
    // 0 to 299 give each index 100 times, and 250 gives 1.
    return engine::Random::Global().Range(0, 100 * count) % count;
}

engine::Transform* PeoplePositions::Take(std::vector<engine::Ref<engine::Transform>>& free,
                                         std::vector<engine::Ref<engine::Transform>>& used)
{
    // Spots whose marker is gone cannot be stood on.
    std::erase_if(free, [](const engine::Ref<engine::Transform>& s) { return !s; });
    // Needed before the draw, since DrawIndex answers 0 for an empty list and that would be no
    // valid index.
    if (free.empty()) return nullptr;
    const int i = DrawIndex(int(free.size()));
    // Copied before the erase, which shifts the later entries into this place.
    engine::Ref<engine::Transform> spot = free[i];
    free.erase(free.begin() + i);
    used.push_back(spot);
    return spot.Get();
}

engine::Transform* PeoplePositions::RandomGetInPosition()
{
    return Take(emptyGetInPosition, usedGetInPositionList);
}

engine::Transform* PeoplePositions::RandomGetOffPosition()
{
    return Take(emptyGetOffPosition, usedGetOffPositionList);
}
