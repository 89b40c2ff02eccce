#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Resources.h"
#include "game/levels/helicopter/HelicopterTask.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class CarParkGameRule;
class DancePeople;
class PeoplePositions;
class PeoplePrefabLoader;

/// A goods drop: over the bay the helicopter is stopped and levelled, then gets its controls back
/// while relief goods fall from it, one a second, `goodNumber` + 1 in all; the task completes
/// `goodNumber` seconds after the drops begin.
class Task_ThrowGoods : public HelicopterTask {
public:
    static void Reflect(engine::TypeBuilder<Task_ThrowGoods>& t);

    void GetExData() override;
    void MissionInit() override;
    void MissionStart() override;
    void ParkOK(engine::GameObject* obj) override;
    void ChangePosisionOver();
    void CreatePeople();
    /// Drops the goods, one a second while `goodNumber` is 0 or more.
    engine::Routine Throw();

    int waitPeopleCount = 1;
    engine::Ref<PeoplePositions> peoplePositions;
    std::vector<engine::Ref<DancePeople>> getInList;
    int nowindex = 0;
    float nextPeopleTime = 1.5f;
    std::vector<engine::Prefab> goodPrefab;
    int goodNumber = 0;
    engine::Ref<CarParkGameRule> carParkGameRule;

protected:
    void TaskStart() override;

private:
    engine::Ref<PeoplePrefabLoader> peoplePrefabLoader;
};
