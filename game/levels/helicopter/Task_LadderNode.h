#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/levels/helicopter/HelicopterTask.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class DancePeople;
class PeoplePositions;
class PeoplePrefabLoader;

/// A ladder rescue: people wait at the bay's spots; once the helicopter holds over the bay the ladder
/// comes down (unless the task wants a landing) and they walk to it one after another and climb in.
/// The task completes once none of them is left outside.
class Task_LadderNode : public HelicopterTask {
public:
    static void Reflect(engine::TypeBuilder<Task_LadderNode>& t);

    void GetExData() override;
    void MissionInit() override;
    void MissionStart() override;
    void ParkOK(engine::GameObject* obj) override;
    void Update() override;
    /// Creates the waiting people, no more than there are free spots.
    void CreatePeople();
    /// Records the person who set off last as on board and sends the next one.
    void NextPeople();
    void SavePosition() {}

    int waitPeopleCount = 1;
    bool needLand = false;
    engine::Ref<PeoplePositions> peoplePositions;
    std::vector<engine::Ref<DancePeople>> getInList;
    int nowindex = 0;
    float nextPeopleTime = 1.5f;

protected:
    void TaskStart() override;

private:
    void SendPerson(int index);
    bool AnyoneOutside() const;

    std::vector<engine::Ref<engine::Transform>> info;
    engine::Ref<PeoplePrefabLoader> peoplePrefabLoader;
    bool boarding_ = false;
    bool finished_ = false;
};
