#pragma once
#include "engine/core/Ref.h"
#include "game/levels/MissionNode.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class BusParkMission;
class ParkCarArea;
class PeoplePositions;

/// A bus stop task: when it starts, `waitPeopleCount` passengers (no more than the stop has spots)
/// come to stand at the stop; the bay's boarding takes them in, and the task completes once boarding
/// is over. With nobody waiting it completes after the bay.
class BusStopNode : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<BusStopNode>& t);

    void GetExData() override;
    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void Update() override;

    engine::Ref<ParkCarArea> parckAre;
    engine::Ref<BusParkMission> busParkMission;
    engine::Ref<PeoplePositions> peoplePositions;
    int waitPeopleCount = 2;
};
