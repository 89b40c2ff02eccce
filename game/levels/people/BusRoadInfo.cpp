/*
 * Holds the points of a vehicle's boarding path and hands them out by probe.
 */
#include "game/levels/people/BusRoadInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

void BusRoadInfo::Reflect(engine::TypeBuilder<BusRoadInfo>& t)
{
    t.Field("list", &BusRoadInfo::list).Field("ladderPoint", &BusRoadInfo::ladderPoint);
}

// Returns a copy of the list, whose Refs can still go null later if the points are destroyed.
// BusParkMission reads list directly, so a change to the fallback here does not reach it.
std::vector<engine::Ref<engine::Transform>> BusRoadInfo::PathOf(engine::GameObject* probe)
{
    BusRoadInfo* info = probe ? probe->GetComponent<BusRoadInfo>() : nullptr;
    if (!info) {
        engine::Log::Warning(std::string("BusRoadInfo: ") + (probe ? probe->Name() : std::string("(no vehicle)")) +
                                 " carries no boarding path",
                             probe);
        return {};
    }
    if (info->list.empty())
        engine::Log::Warning("BusRoadInfo: the boarding path of " + probe->Name() + " is empty", probe);
    return info->list;
}
