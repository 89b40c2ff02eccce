/*
 * Runs a ladder rescue from the waiting people to the moment the last one is gone. TaskStart fills
 * getInList, ParkOK opens the boarding and sends the first person, and NextPeople keeps
 * re-invoking itself to record one person and send the next. Update does not look at nowindex: it
 * completes the task once boarding is open and nobody in getInList is still active.
 */
#include "game/levels/helicopter/Task_LadderNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/helicopter/PeopleTaskSteps.h"
#include "game/levels/people/BusContainer.h"
#include "game/levels/people/BusRoadInfo.h"
#include "game/levels/people/DancePeople.h"
#include "game/levels/people/PeoplePositions.h"
#include "game/levels/people/PeoplePrefabLoader.h"
#include "game/levels/props/LadderContro.h"
#include "game/vehicles/HelicopterCtrl.h"

void Task_LadderNode::Reflect(engine::TypeBuilder<Task_LadderNode>& t)
{
    t.Field("waitPeopleCount", &Task_LadderNode::waitPeopleCount)
        .Field("needLand", &Task_LadderNode::needLand)
        .Field("peoplePositions", &Task_LadderNode::peoplePositions)
        .Field("getInList", &Task_LadderNode::getInList)
        .Field("nowindex", &Task_LadderNode::nowindex)
        .Field("nextPeopleTime", &Task_LadderNode::nextPeopleTime)
        .Method("CreatePeople", &Task_LadderNode::CreatePeople)
        .Method("NextPeople", &Task_LadderNode::NextPeople)
        .Method("SavePosition", &Task_LadderNode::SavePosition);
}

void Task_LadderNode::GetExData()
{
    MissionNode::GetExData();
    RegisterValue(waitPeopleCount, "waitPeopleCount");
    RegisterValue(needLand, "needLand");
    RegisterValue(personPositionx, "personPositionx");
    RegisterValue(personPositiony, "personPositiony");
    RegisterValue(personPositionz, "personPositionz");
}

void Task_LadderNode::MissionInit()
{
    HelicopterTask::MissionInit();
    if (PeoplePositions* spots = peoplePositions.Get()) spots->HideFreeSpots();
}

void Task_LadderNode::MissionStart()
{
    // Must be fetched before the base start, because that calls TaskStart, which creates the
    // people with this loader.
    peoplePrefabLoader = PeopleTaskSteps::Loader();
    HelicopterTask::MissionStart();
}

void Task_LadderNode::TaskStart()
{
    CreatePeople();
}

void Task_LadderNode::CreatePeople()
{
    getInList = PeopleTaskSteps::Create(peoplePrefabLoader.Get(), peoplePositions.Get(), waitPeopleCount,
                                        GetGameObject()->Name());
}

static LadderContro* LadderOf(HelicopterCtrl* ctrl)
{
    // Gives null for missing fittings, no ladder or a ladder of another type. The callers then
    // skip the animation, and the boarding goes on without it.
    return ctrl ? dynamic_cast<LadderContro*>(ctrl->ladder.Get()) : nullptr;
}

void Task_LadderNode::ParkOK(engine::GameObject* obj)
{
    HelicopterTask::ParkOK(obj);
    PeopleTaskSteps::StopFacingCamera(getInList);
    // With needLand the ladder is not played, and the vehicle is neither moved to the stop spot
    // nor levelled. The base ParkOK has still taken its controls.
    if (!needLand) {
        if (LadderContro* ladder = LadderOf(UserFittings())) {
            ladder->GetGameObject()->SetActive(true);
            ladder->PlayDown();
        }
        ChangePosision(0.1f);
        JustBody();
    }
    boarding_ = true;
    if (getInList.empty()) return;  // no one waits: done on the next check
    info = BusRoadInfo::PathOf(obj);
    SendPerson(nowindex);
    // With three people and a nextPeopleTime of 1.5, person 0 sets off now, 1 at 1.5 and 2 at 3.0;
    // the call at 4.5 records person 2 and ends the chain.
    Invoke("NextPeople", nextPeopleTime);
}

void Task_LadderNode::SendPerson(int index)
{
    if (index < 0 || size_t(index) >= getInList.size()) return;
    if (DancePeople* person = getInList[size_t(index)].Get()) person->WalkToTarget(info);
}

void Task_LadderNode::NextPeople()
{
    if (nowindex < 0 || size_t(nowindex) >= getInList.size()) return;
    // Goes by time alone: the person is recorded whether or not they have finished their walk.
    if (BusContainer* bus = BusContainer::GetSington()) bus->inbusPersons.push_back(getInList[size_t(nowindex)]);
    ++nowindex;
    if (size_t(nowindex) >= getInList.size()) return;
    SendPerson(nowindex);
    Invoke("NextPeople", nextPeopleTime);
}

bool Task_LadderNode::AnyoneOutside() const
{
    for (const auto& p : getInList)
        if (DancePeople* person = p.Get(); person && person->GetGameObject()->ActiveSelf()) return true;
    return false;
}

void Task_LadderNode::Update()
{
    HelicopterTask::Update();
    // Only once the bay is reached: before that an empty list would complete the task at once.
    if (!isActive || !boarding_ || finished_ || AnyoneOutside()) return;
    // Set before the closing steps, so that a later Update cannot complete the task a second time.
    finished_ = true;
    if (!needLand)
        if (LadderContro* ladder = LadderOf(UserFittings())) {
            ladder->GetGameObject()->SetActive(true);
            ladder->PlayUp();
        }
    SetControls(true);
    MissionComplete();
}
