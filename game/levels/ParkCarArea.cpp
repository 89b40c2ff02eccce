/*
 * Runs the hold timer of one bay: Update asks the center trigger for a live probe, takes the flat
 * speed of the probe's parent and lets ConditionHolds accept or reject it. Accepted frames add to
 * time until completeTime is reached; then succeed latches and "ParkOK" is sent to this object.
 * Subclasses can change the condition and the bar's template, while the timing stays here.
 */
#include "game/levels/ParkCarArea.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "game/levels/ParkInfo.h"
#include "game/levels/ParkTriger.h"

void ParkCarArea::Reflect(engine::TypeBuilder<ParkCarArea>& t)
{
    t.Field("Sides", &ParkCarArea::Sides)
        .Field("center", &ParkCarArea::center)
        .Field("angle", &ParkCarArea::angle)
        .Field("time", &ParkCarArea::time)
        .Field("completeTime", &ParkCarArea::completeTime)
        .Field("progress", &ParkCarArea::progress)
        .Field("succeed", &ParkCarArea::succeed)
        .Field("ParkCompleteSendMessge", &ParkCarArea::ParkCompleteSendMessge)
        .Field("bar", &ParkCarArea::bar)
        .Field("isCar", &ParkCarArea::isCar)
        .Field("needLanded", &ParkCarArea::needLanded)
        .Field("bestStopPosition", &ParkCarArea::bestStopPosition)
        .Field("parkedProbe", &ParkCarArea::parkedProbe);
}

bool ParkCarArea::ConditionHolds(engine::GameObject*, float speed) const
{
    return speed < ((needLanded || isCar) ? 1.0f : 100.0f);
}

void ParkCarArea::DestroyBar()
{
    if (ParkInfo* b = bar.Get()) engine::Destroy(b->GetGameObject());
    bar = nullptr;
}

void ParkCarArea::Update()
{
    if (succeed) return;
    ParkTriger* c = center.Get();
    engine::Transform* probe = c && c->Occupied() ? c->LiveTarget() : nullptr;
    if (!probe) {
        DestroyBar();
        return;
    }
    engine::Transform* parent = probe->GetParent();
    engine::GameObject* vehicle = parent ? parent->GetGameObject() : nullptr;
    auto* body = vehicle ? vehicle->GetComponent<engine::Rigidbody>() : nullptr;
    engine::Vector3 v = body ? body->GetVelocity() : engine::Vector3();
    // Vertical motion is dropped: a velocity of (3, -10, 4) counts as speed 5. Without a Rigidbody
    // the speed is 0.
    v.y = 0;
    targetSpeed = v.Magnitude();
    if (!ConditionHolds(vehicle, targetSpeed)) {
        // Being too fast or in the wrong state restarts the hold from zero; a bar already on
        // screen stays, at its last fill.
        time = 0;
        progress = 0;
        return;
    }
    if (!bar) {
        if (engine::GameObject* go = engine::Resources::Instantiate(BarTemplate())) bar = go->GetComponent<ParkInfo>();
    }
    time += engine::Time::DeltaTime();
    bool done = false;
    // With completeTime 2 and frames of 0.5 s, the fourth accepted frame brings time to 2 and
    // finishes the hold.
    if (time >= completeTime) {
        time = completeTime;
        succeed = true;
        done = true;
        parkedProbe = probe->GetGameObject();
    }
    // The bar shows the previous frame's progress.
    if (ParkInfo* b = bar.Get()) b->SetBar(progress);
    // A completeTime of 0 cannot be divided by, so it counts as full.
    progress = completeTime > 0 ? time / completeTime : 1.0f;
    if (done) {
        DestroyBar();
        // Sent last, so receivers find succeed, progress and parkedProbe already set.
        GetGameObject()->SendMessage(
            "ParkOK", engine::FieldCodec<engine::Ref<engine::GameObject>>::ToValue(probe->GetGameObject()),
            engine::SendMessageOptions::DontRequireReceiver);
    }
}
