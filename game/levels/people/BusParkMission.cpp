/*
 * Boards the passengers waiting at a stop, one after another, and reports when all are in. ParkOK
 * finds the vehicle's path and sends the first passenger, and NextPeople re-arms itself by name
 * for the others. Update watches for the end by checking which passengers are still active, since
 * a DancePeople deactivates itself once it is in. goOver then stays true for a task to poll.
 */
#include "game/levels/people/BusParkMission.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "game/cameras/LookAtCamera.h"
#include "game/core/NotificationCenter.h"
#include "game/levels/people/BusContainer.h"
#include "game/levels/people/BusRoadInfo.h"
#include "game/levels/people/DancePeople.h"

// Invoke runs NextPeople by its name, so the string registered here and the ones passed to Invoke
// must stay alike.
void BusParkMission::Reflect(engine::TypeBuilder<BusParkMission>& t)
{
    t.Field("list", &BusParkMission::list)
        .Field("info", &BusParkMission::info)
        .Field("goOver", &BusParkMission::goOver)
        .Field("needGetIn", &BusParkMission::needGetIn)
        .Method("ParkOK", &BusParkMission::ParkOK)
        .Method("NextPeople", &BusParkMission::NextPeople);
}

void BusParkMission::ParkOK(engine::Ref<engine::GameObject> obj)
{
    if (!needGetIn) {
        engine::Log::Info("Start Throw Objects");
        return;
    }
    if (detect) return;  // boarding runs once
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, "PlayDown");
    detect = true;
    engine::GameObject* vehicleProbe = obj.Get();
    // Must be set before SendPassenger, which reads it. A null info leads to an empty path, on
    // which a passenger gets in at once.
    info = vehicleProbe ? vehicleProbe->GetComponent<BusRoadInfo>() : nullptr;
    if (!info)
        engine::Log::Warning(
            "BusParkMission: the vehicle carries no BusRoadInfo; the passengers get in where they stand",
            GetGameObject());
    // Facing the camera would turn them away from the path.
    for (auto& person : list)
        if (DancePeople* p = person.Get())
            if (auto* look = p->GetGameObject()->GetComponent<LookAtCamera>()) look->SetEnabled(false);
    if (list.empty()) engine::Log::Info("BusParkMission: nobody waits at this stop", GetGameObject());
    SendPassenger();
    // Armed just when somebody is left to send: with three passengers they set off at 0, 2 and 4
    // s, and no call follows the third.
    if (nowindex + 1 < int(list.size())) Invoke("NextPeople", kNextPeopleDelay);
    // Scaling to zero hides the stop but leaves the object active, as Update still has to notice
    // the end of boarding.
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
}

void BusParkMission::SendPassenger()
{
    if (nowindex < 0 || nowindex >= int(list.size())) return;
    DancePeople* person = list[nowindex].Get();
    // A passenger that is gone or already inactive is skipped, but its turn still takes up the
    // usual delay.
    if (!person || !person->GetGameObject()->ActiveSelf()) return;
    // Recorded when setting off, so the list also holds passengers still on their way.
    if (BusContainer* bus = BusContainer::GetSington()) bus->inbusPersons.push_back(person);
    BusRoadInfo* path = info.Get();
    person->WalkToTarget(path ? path->list : std::vector<engine::Ref<engine::Transform>>{});
}

void BusParkMission::NextPeople()
{
    ++nowindex;
    if (nowindex >= int(list.size())) return;
    SendPassenger();
    if (nowindex + 1 < int(list.size())) Invoke("NextPeople", kNextPeopleDelay);
}

void BusParkMission::Update()
{
    if (!detect) return;
    // Passengers not yet sent are active too, so boarding cannot end between two departures. An
    // empty list passes straight through, which ends boarding at a stop where nobody waits.
    for (const auto& person : list)
        if (DancePeople* p = person.Get(); p && p->GetGameObject()->ActiveSelf()) return;
    if (!doOnce) return;
    doOnce = false;
    // Set before "PlayUp" is posted, so that whoever receives it already finds boarding over.
    goOver = true;
    engine::Log::Info("doOnce");
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, "PlayUp");
}
