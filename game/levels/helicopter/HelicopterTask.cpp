/*
 * Runs the course that helicopter tasks share. MissionStart shows the bay and the views and calls
 * TaskStart, Update polls the bay until it reports success, and ParkOK then takes the controls and
 * switches the camera. Derived tasks hang their own work on ParkOK, using ChangePosision and
 * JustBody, and end it with MissionComplete, which hides the bay and views and switches the camera
 * back. The vehicle is looked up through the level rules at each use, so the steps here allow for
 * there being none.
 */
#include "game/levels/helicopter/HelicopterTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/InGameMission.h"
#include "game/levels/ParkArea.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/HelicopterCtrl.h"

void HelicopterTask::Reflect(engine::TypeBuilder<HelicopterTask>& t)
{
    t.Field("cameraName", &HelicopterTask::cameraName)
        .Field("parkArea", &HelicopterTask::parkArea)
        .Field("view", &HelicopterTask::view)
        .Field("personPositionx", &HelicopterTask::personPositionx)
        .Field("personPositiony", &HelicopterTask::personPositiony)
        .Field("personPositionz", &HelicopterTask::personPositionz);
}

engine::GameObject* HelicopterTask::UserCar()
{
    CarParkGameRule* rules = CarParkGameRule::single();
    return rules ? rules->userCar.Get() : nullptr;
}

Helicopter* HelicopterTask::UserHelicopter()
{
    engine::GameObject* car = UserCar();
    return car ? car->GetComponent<Helicopter>() : nullptr;
}

HelicopterCtrl* HelicopterTask::UserFittings()
{
    engine::GameObject* car = UserCar();
    return car ? car->GetComponent<HelicopterCtrl>() : nullptr;
}

void HelicopterTask::SetControls(bool usable)
{
    if (Helicopter* heli = UserHelicopter()) heli->isCanUse = usable;
    if (CarParkGameRule* rules = CarParkGameRule::single()) rules->decreaseTime = usable;
}

void HelicopterTask::ShowViews(bool show)
{
    for (const auto& v : view)
        if (engine::GameObject* go = v.Get()) go->SetActive(show);
}

void HelicopterTask::ShowBay(bool show)
{
    if (ParkArea* bay = parkArea.Get()) bay->GetGameObject()->SetActive(show);
}

void HelicopterTask::SetTargetListed(bool listed)
{
    CarParkGameRule* rules = CarParkGameRule::single();
    InGameMission* mission = rules ? rules->ingameMission.Get() : nullptr;
    if (!mission) return;
    auto& list = mission->mainTarget;
    engine::Transform* me = GetTransform();
    // Our own entry is removed even when we are about to add it, so a repeated call cannot list
    // the task twice: [A, me] becomes [A] and then [A, me] again.
    std::erase_if(list, [me](const engine::Ref<engine::Transform>& t) { return t.Get() == me; });
    if (listed) list.emplace_back(me);
}

void HelicopterTask::MissionInit()
{
    MissionNode::MissionInit();
    ShowBay(false);
    ShowViews(false);
}

void HelicopterTask::MissionStart()
{
    // A missing bay is only logged and the start goes on, but Update then stops at its bay check,
    // so ParkOK is not reached.
    if (!parkArea)
        engine::Log::Error(GetGameObject()->Name() + ": the task has no bay and cannot be reached", GetGameObject());
    SetTargetListed(true);
    MissionNode::MissionStart();
    ShowBay(true);
    ShowViews(true);
    TaskStart();
}

void HelicopterTask::Update()
{
    if (!isActive || !doOnce) return;
    ParkArea* bay = parkArea.Get();
    if (!bay || !bay->succeed) return;
    // Cleared before the work starts, because the bay may go on reporting success and ParkOK must
    // not run again on the next frame.
    doOnce = false;
    ParkOK(ParkedProbe());
    ShowBay(false);
}

engine::GameObject* HelicopterTask::ParkedProbe() const
{
    // The bay's live target is cleared by any probe leaving; the probe that completed it is kept.
    if (ParkArea* bay = parkArea.Get())
        if (engine::GameObject* probe = bay->parkedProbe.Get()) return probe;
    engine::GameObject* car = UserCar();
    engine::Transform* cube = car ? car->GetTransform()->Find("ParkCube") : nullptr;
    return cube ? cube->GetGameObject() : nullptr;
}

void HelicopterTask::ParkOK(engine::GameObject*)
{
    BeginWork();
}

void HelicopterTask::BeginWork()
{
    SetControls(false);
    if (CarParkGameRule* rules = CarParkGameRule::single()) rules->ChangeCameraTo(cameraName);
}

void HelicopterTask::ChangePosision(float seconds, std::function<void()> done)
{
    engine::GameObject* car = UserCar();
    ParkArea* bay = parkArea.Get();
    engine::Transform* spot = bay ? bay->bestStopPosition.Get() : nullptr;
    if (!car || !spot) {
        engine::Log::Error(GetGameObject()->Name() + ": no vehicle or no stop spot to move to", GetGameObject());
        // Task_MoveObjs and Task_PutOutFire continue their work from this callback. Without the
        // call they would stall here with the controls taken and the countdown held.
        if (done) done();
        return;
    }
    engine::Tween move = engine::TransformTween::LocalMove(car->GetTransform(), spot->GetPosition(), seconds);
    if (done) {
        // The task may be gone by the time the tween ends, so the callback keeps a Ref and checks
        // it before running `done`, which may use the task.
        engine::Ref<HelicopterTask> self(this);
        move.OnComplete([self, done] {
            if (self.Get()) done();
        });
    }
    // Clears the speed the vehicle arrived with, which could otherwise carry it on while the tween
    // moves it.
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3());
}

void HelicopterTask::JustBody()
{
    Helicopter* heli = UserHelicopter();
    if (engine::Transform* body = heli ? heli->body.Get() : nullptr) {
        body->SetLocalEulerAngles(engine::Vector3());
        body->SetLocalPosition(engine::Vector3());
    }
    // This resets the vehicle's heading as well as its tilt, since all three angles go to zero.
    // Its position is left to ChangePosision.
    if (engine::GameObject* car = UserCar()) car->GetTransform()->SetLocalEulerAngles(engine::Vector3());
}

void HelicopterTask::MissionComplete()
{
    SetTargetListed(false);
    if (CarParkGameRule* rules = CarParkGameRule::single()) rules->ChangeCameraBack();
    // Only the flight controls come back here. The countdown held by BeginWork needs
    // SetControls(true), which tasks such as Task_LadderNode call just before completing.
    if (Helicopter* heli = UserHelicopter()) heli->isCanUse = true;
    ShowBay(false);
    ShowViews(false);
    MissionNode::MissionComplete();
}
