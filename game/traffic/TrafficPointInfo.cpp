/*
 * Picks at random the segment on which a car goes on from a junction. NpcCar::NextTarget asks for
 * it at a road's last point and stops the car on null.
 */
#include "game/traffic/TrafficPointInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

using namespace engine;

SplineControlPoint* TrafficPointInfo::GetNextTarget()
{
    // Destroyed entries are dropped before the draw: with three entries and one dead, Range(0, 2)
    // picks either live one equally.
    std::vector<SplineControlPoint*> live;
    for (const Ref<SplineControlPoint>& p : nextSegments)
        if (p) live.push_back(p.Get());
    if (live.empty()) {
        Log::Error("TrafficPointInfo: " + GetGameObject()->Name() + " has no next segment.", this);
        return nullptr;
    }
    return live[size_t(Random::Global().Range(0, int(live.size())))];
}

void TrafficPointInfo::Reflect(TypeBuilder<TrafficPointInfo>& t)
{
    t.Field("nextSegments", &TrafficPointInfo::nextSegments).Method("GetNextTarget", &TrafficPointInfo::GetNextTarget);
}
