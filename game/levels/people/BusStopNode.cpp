/*
 * Runs one bus stop as a mission step, from showing the bay to hiding it again. MissionInit hides
 * the bay and the spot markers; MissionStart shows the bay and gives its BusParkMission a list of
 * newly created people. From then on the two meet only through goOver, which Update polls to
 * complete the step.
 */
#include "game/levels/people/BusStopNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/ParkCarArea.h"
#include "game/levels/people/BusContainer.h"
#include "game/levels/people/BusParkMission.h"
#include "game/levels/people/PeoplePositions.h"
#include "game/levels/people/PeoplePrefabLoader.h"

void BusStopNode::Reflect(engine::TypeBuilder<BusStopNode>& t)
{
    t.Field("parckAre", &BusStopNode::parckAre)
        .Field("busParkMission", &BusStopNode::busParkMission)
        .Field("peoplePositions", &BusStopNode::peoplePositions)
        .Field("waitPeopleCount", &BusStopNode::waitPeopleCount);
}

void BusStopNode::GetExData()
{
    MissionNode::GetExData();
    RegisterValue(waitPeopleCount, "waitPeopleCount");
}

void BusStopNode::MissionInit()
{
    MissionNode::MissionInit();
    if (parckAre) parckAre->GetGameObject()->SetActive(false);
    // PeoplePositions hides them in its own Start as well; doing it here does not depend on that
    // having run, and hiding twice does no harm.
    if (PeoplePositions* spots = peoplePositions.Get()) spots->HideFreeSpots();
}

void BusStopNode::MissionStart()
{
    MissionNode::MissionStart();
    if (!parckAre) {
        engine::Log::Error("BusStopNode: no bay", GetGameObject());
        return;
    }
    // The arrow follows this object, so it sits on the bay.
    GetTransform()->SetPosition(parckAre->GetTransform()->GetPosition());
    parckAre->GetGameObject()->SetActive(true);
    if (!busParkMission) {
        engine::Log::Error("BusStopNode: the bay has no BusParkMission; nobody boards here", GetGameObject());
        // The bay is already showing, so the step can still be completed by parking: Update falls
        // back to the bay's succeed.
        return;
    }
    PeoplePrefabLoader* loader = nullptr;
    // With nobody to create, the container is not asked for, so none is made needlessly.
    if (waitPeopleCount > 0)
        if (BusContainer* bus = BusContainer::GetSington()) loader = bus->Loader();
    // Assigned even when empty, which replaces any earlier list; boarding then ends without a
    // passenger.
    busParkMission->list =
        loader ? loader->CreatePeople(peoplePositions.Get(), waitPeopleCount) : std::vector<engine::Ref<DancePeople>>{};
}

void BusStopNode::Update()
{
    if (!isActive || !parckAre) return;
    // With a BusParkMission, parking alone is not enough: the step waits until the passengers are
    // in.
    if (busParkMission ? busParkMission->goOver : parckAre->succeed) MissionComplete();
}

void BusStopNode::MissionComplete()
{
    if (parckAre) parckAre->GetGameObject()->SetActive(false);
    MissionNode::MissionComplete();
}
