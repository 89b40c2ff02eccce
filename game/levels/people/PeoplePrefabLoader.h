#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class DancePeople;
class PeoplePositions;

/// Deals person templates without repetition: each template once per pass, then a new pass.
class PeoplePrefabLoader : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<PeoplePrefabLoader>& t);

    /// Hands out a template, each of the pass equally likely; an empty template (logged) when the
    /// loader holds none at all.
    engine::Prefab RandomDancePeoplePrefab();

    /// Creates up to `count` waiting people from dealt templates, each standing at a free get-in spot
    /// of `spots` with the spot's world position and rotation. Creates only as many as there are free
    /// spots and templates (the shortfall is logged); none for a count of 0 or less. The people, in
    /// creation order.
    std::vector<engine::Ref<DancePeople>> CreatePeople(PeoplePositions* spots, int count);

    std::vector<engine::Prefab> dancePeoplePrefabList;
    std::vector<engine::Prefab> usedDancePeoplePrefabList;
};
