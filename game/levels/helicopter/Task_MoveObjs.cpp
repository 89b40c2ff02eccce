/*
 * Picks up or sets down one hanging load over the bay. When loading, the load is created at the
 * task's start; ParkOK then levels and moves the vehicle, and ChangePosisionOver leads to DoHook
 * or DoThrow by way of a timer. Both end in DelayComplete, which gives the controls back and
 * completes the task. A set-down takes its load from the hook and not from objInstance, so it
 * works on whatever already hangs there.
 */
#include "game/levels/helicopter/Task_MoveObjs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/props/HangObj.h"
#include "game/levels/props/HookAnimation.h"
#include "game/vehicles/HelicopterCtrl.h"

void Task_MoveObjs::Reflect(engine::TypeBuilder<Task_MoveObjs>& t)
{
    t.Field("objTransform", &Task_MoveObjs::objTransform)
        .Field("hangObj", &Task_MoveObjs::hangObj)
        .Field("objNumber", &Task_MoveObjs::objNumber)
        .Field("objInstance", &Task_MoveObjs::objInstance)
        .Field("isLoading", &Task_MoveObjs::isLoading)
        .Field("helicopterCtrl", &Task_MoveObjs::helicopterCtrl)
        .Method("ChangePosisionOver", &Task_MoveObjs::ChangePosisionOver)
        .Method("CreatObj", &Task_MoveObjs::CreatObj)
        .Method("DoHook", &Task_MoveObjs::DoHook)
        .Method("DoThrow", &Task_MoveObjs::DoThrow)
        .Method("DelayComplete", &Task_MoveObjs::DelayComplete)
        .Method("SavePosition", &Task_MoveObjs::SavePosition);
}

void Task_MoveObjs::GetExData()
{
    MissionNode::GetExData();
    RegisterValue(personPositionx, "personPositionx");
    RegisterValue(personPositiony, "personPositiony");
    RegisterValue(personPositionz, "personPositionz");
    RegisterValue(objNumber, "objNumber");
}

void Task_MoveObjs::TaskStart()
{
    helicopterCtrl = UserFittings();
    if (isLoading) CreatObj();
}

void Task_MoveObjs::CreatObj()
{
    // With three templates only 0 to 2 pass, and the chosen slot must hold a prefab. Otherwise the
    // task runs on without a load: DoHook logs that too and still completes.
    if (objNumber < 0 || size_t(objNumber) >= hangObj.size() || hangObj[size_t(objNumber)].IsEmpty()) {
        engine::Log::Error(GetGameObject()->Name() + ": no load " + std::to_string(objNumber) + " among " +
                               std::to_string(hangObj.size()) + " load templates",
                           GetGameObject());
        return;
    }
    engine::Transform* at = objTransform.Get();
    // Without a load spot the load appears at the task's own position and rotation.
    if (!at) at = GetTransform();
    objInstance = hangObj[size_t(objNumber)].Instantiate(at->GetPosition(), at->GetRotation());
}

void Task_MoveObjs::ParkOK(engine::GameObject* obj)
{
    HelicopterTask::ParkOK(obj);
    JustBody();
    engine::Ref<Task_MoveObjs> self(this);
    ChangePosision(1.0f, [self] {
        if (Task_MoveObjs* task = self.Get()) task->ChangePosisionOver();
    });
}

static HookAnimation* HookOf(HelicopterCtrl* ctrl)
{
    // Null covers missing fittings, an empty hook slot and a hook of another type, so the callers
    // need a single check.
    return ctrl ? dynamic_cast<HookAnimation*>(ctrl->hook.Get()) : nullptr;
}

void Task_MoveObjs::ChangePosisionOver()
{
    // A second try, for a vehicle that was missing or had no fittings when TaskStart ran.
    if (!helicopterCtrl) helicopterCtrl = UserFittings();
    if (isLoading) {
        if (HookAnimation* hook = HookOf(helicopterCtrl.Get())) hook->HookPlayDown();
        // Leaves the hook time to come down before the load is attached. The timer is started
        // without a hook too, so the task still moves on.
        Invoke("DoHook", 3.0f);
    } else {
        Invoke("DoThrow", 0.01f);
    }
}

void Task_MoveObjs::DoHook()
{
    engine::GameObject* load = objInstance.Get();
    HangObj* hang = load ? load->GetComponent<HangObj>() : nullptr;
    if (hang)
        hang->SetHooked();
    else
        engine::Log::Error(GetGameObject()->Name() + ": no load to hook", GetGameObject());
    // Queued whether or not a load was found, because DelayComplete is what ends the hold on the
    // controls and the countdown.
    Invoke("DelayComplete", 0.5f);
}

void Task_MoveObjs::DoThrow()
{
    HookAnimation* hook = HookOf(helicopterCtrl.Get());
    engine::GameObject* load = hook ? hook->HookedObj.Get() : nullptr;
    // A set-down with nothing on the hook still raises the hook and completes.
    if (HangObj* hang = load ? load->GetComponent<HangObj>() : nullptr)
        hang->SetUnHooked();
    else
        engine::Log::Warning(GetGameObject()->Name() + ": nothing hangs on the hook to set down", GetGameObject());
    if (hook) {
        hook->GetGameObject()->SetActive(true);
        hook->HookPlayUp();
    }
    Invoke("DelayComplete", 0.5f);
}

void Task_MoveObjs::DelayComplete()
{
    // Needed besides MissionComplete, since the base completion frees the flight controls but does
    // not let the countdown run again.
    SetControls(true);
    MissionComplete();
}

void Task_MoveObjs::SavePosition()
{
    engine::Transform* at = objTransform.Get();
    // Without a load spot the stored position is kept as it was.
    if (!at) return;
    const engine::Vector3 p = at->GetPosition();
    personPositionx = p.x;
    personPositiony = p.y;
    personPositionz = p.z;
}
