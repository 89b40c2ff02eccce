/*
 * Runs a helicopter task that sets out waiting people and, once the helicopter has parked, lets
 * goods fall from it at timed intervals. ParkOK hands a callback to the position change; the
 * callback reaches ChangePosisionOver, which starts the Throw coroutine and schedules completion
 * by time, not by watching Throw. goodNumber is both the setting and Throw's running counter.
 */
#include "game/levels/helicopter/Task_ThrowGoods.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/helicopter/PeopleTaskSteps.h"
#include "game/levels/people/DancePeople.h"
#include "game/levels/people/PeoplePositions.h"
#include "game/levels/people/PeoplePrefabLoader.h"

void Task_ThrowGoods::Reflect(engine::TypeBuilder<Task_ThrowGoods>& t)
{
    t.Field("waitPeopleCount", &Task_ThrowGoods::waitPeopleCount)
        .Field("peoplePositions", &Task_ThrowGoods::peoplePositions)
        .Field("getInList", &Task_ThrowGoods::getInList)
        .Field("nowindex", &Task_ThrowGoods::nowindex)
        .Field("nextPeopleTime", &Task_ThrowGoods::nextPeopleTime)
        .Field("goodPrefab", &Task_ThrowGoods::goodPrefab)
        .Field("goodNumber", &Task_ThrowGoods::goodNumber)
        .Field("carParkGameRule", &Task_ThrowGoods::carParkGameRule)
        .Method("ChangePosisionOver", &Task_ThrowGoods::ChangePosisionOver)
        .Method("CreatePeople", &Task_ThrowGoods::CreatePeople);
}

void Task_ThrowGoods::GetExData()
{
    MissionNode::GetExData();
    RegisterValue(waitPeopleCount, "waitPeopleCount");
    RegisterValue(goodNumber, "goodNumber");
}

void Task_ThrowGoods::MissionInit()
{
    HelicopterTask::MissionInit();
    if (PeoplePositions* spots = peoplePositions.Get()) spots->HideFreeSpots();
}

void Task_ThrowGoods::MissionStart()
{
    // Fetched ahead of the base start so that CreatePeople has its loader by the time TaskStart
    // runs.
    peoplePrefabLoader = PeopleTaskSteps::Loader();
    HelicopterTask::MissionStart();
}

void Task_ThrowGoods::TaskStart()
{
    CreatePeople();
}

void Task_ThrowGoods::CreatePeople()
{
    getInList = PeopleTaskSteps::Create(peoplePrefabLoader.Get(), peoplePositions.Get(), waitPeopleCount,
                                        GetGameObject()->Name());
}

void Task_ThrowGoods::ParkOK(engine::GameObject* obj)
{
    HelicopterTask::ParkOK(obj);
    PeopleTaskSteps::StopFacingCamera(getInList);
    // The callback may outlive the task, so it holds a Ref and checks it instead of using a bare
    // this.
    engine::Ref<Task_ThrowGoods> self(this);
    ChangePosision(1.0f, [self] {
        if (Task_ThrowGoods* task = self.Get()) task->ChangePosisionOver();
    });
    JustBody();
}

void Task_ThrowGoods::ChangePosisionOver()
{
    // Read before Throw starts, because Throw counts goodNumber down. With goodNumber 3, drops
    // come at about 0, 1, 2 and 3 s and completion is due at 3 s; a negative number gives a delay
    // of 0 and no drop.
    const float completeAfter = float(std::max(goodNumber, 0));
    StartCoroutine(Throw());
    SetControls(true);
    Invoke("MissionComplete", completeAfter);
}

engine::Routine Task_ThrowGoods::Throw()
{
    // Without goods templates nothing falls, and the task still completes on time.
    if (goodPrefab.empty()) {
        engine::Log::Error(GetGameObject()->Name() + ": no goods templates to drop", GetGameObject());
        co_return;
    }
    while (goodNumber >= 0) {
        const auto& good = goodPrefab[size_t(engine::Random::Global().Range(0, int(goodPrefab.size())))];
        // Looked up again for each drop, so the goods fall from where the helicopter is now;
        // without a car they fall from the task's own place.
        engine::GameObject* car = UserCar();
        engine::Transform* from = car ? car->GetTransform() : GetTransform();
        if (!good.Instantiate(from->GetPosition(), from->GetRotation()))
            engine::Log::Error(GetGameObject()->Name() + ": the goods template " + good.path + " is missing",
                               GetGameObject());
        co_await engine::WaitForSeconds{1.0f};
        // A drop whose template is missing counts too, which keeps Throw in step with the
        // completion time already set.
        --goodNumber;
    }
}
