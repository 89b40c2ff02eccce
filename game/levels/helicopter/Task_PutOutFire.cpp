/*
 * Sprays water over the bay until the fire point reports that it is over. ParkOK takes the
 * controls, levels the vehicle and moves it; when the move ends, ChangePosisionOver opens the
 * water and sets spraying_, which lets Update start watching the fire. Update alone then decides
 * the end: it closes the water, gives back the controls and the countdown, and completes the task.
 */
#include "game/levels/helicopter/Task_PutOutFire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/props/FirePoint.h"
#include "game/vehicles/HelicopterCtrl.h"

void Task_PutOutFire::Reflect(engine::TypeBuilder<Task_PutOutFire>& t)
{
    t.Field("firePoint", &Task_PutOutFire::firePoint)
        .Field("helicopterCtrl", &Task_PutOutFire::helicopterCtrl)
        .Method("ChangePosisionOver", &Task_PutOutFire::ChangePosisionOver)
        .Method("SavePosition", &Task_PutOutFire::SavePosition);
}

void Task_PutOutFire::GetExData()
{
    MissionNode::GetExData();
    RegisterValue(personPositionx, "personPositionx");
    RegisterValue(personPositiony, "personPositiony");
    RegisterValue(personPositionz, "personPositionz");
}

void Task_PutOutFire::TaskStart()
{
    helicopterCtrl = UserFittings();
}

void Task_PutOutFire::ParkOK(engine::GameObject* obj)
{
    HelicopterTask::ParkOK(obj);
    JustBody();
    engine::Ref<Task_PutOutFire> self(this);
    ChangePosision(1.0f, [self] {
        if (Task_PutOutFire* task = self.Get()) task->ChangePosisionOver();
    });
}

void Task_PutOutFire::ChangePosisionOver()
{
    if (!helicopterCtrl) helicopterCtrl = UserFittings();
    if (HelicopterCtrl* ctrl = helicopterCtrl.Get()) ctrl->OpenWater();
    // Set even when no fittings were found, so that Update can still bring the task to its end.
    spraying_ = true;
}

void Task_PutOutFire::Update()
{
    HelicopterTask::Update();
    // Waiting for spraying_ keeps a fire that is already over from completing the task before the
    // vehicle is in place.
    if (!isActive || !spraying_ || finished_) return;
    FirePoint* fire = firePoint.Get();
    // A task without its fire would hold the countdown and the controls for ever: it has nothing to
    // put out, so it is done.
    if (!fire) engine::Log::Error(GetGameObject()->Name() + ": no fire point to put out", GetGameObject());
    if (fire && !fire->hasOver) return;
    finished_ = true;
    if (HelicopterCtrl* ctrl = helicopterCtrl.Get()) ctrl->CloseWater();
    SetControls(true);
    MissionComplete();
}

void Task_PutOutFire::SavePosition()
{
    FirePoint* fire = firePoint.Get();
    if (!fire) return;
    const engine::Vector3 p = fire->GetTransform()->GetPosition();
    personPositionx = p.x;
    personPositiony = p.y;
    personPositionz = p.z;
}
