#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class DancePeople;
class PeoplePositions;
class PeoplePrefabLoader;

/// Steps the two people tasks (ladder rescue, goods drop) share.
class PeopleTaskSteps {
public:
    /// The bus container's person template loader, or null (logged by the container).
    static PeoplePrefabLoader* Loader();
    /// Creates up to `count` people at free spots of `spots` (none without a loader or spots, logged
    /// with `owner`'s name).
    static std::vector<engine::Ref<DancePeople>> Create(PeoplePrefabLoader* loader, PeoplePositions* spots, int count,
                                                        const std::string& owner);
    /// Switches off the camera-facing of each waiting person, so that they can turn to walk.
    static void StopFacingCamera(const std::vector<engine::Ref<DancePeople>>& people);
};
