#include "game/levels/TriggerTipNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "game/core/TimeManager.h"
#include "game/levels/ParkTriger.h"
#include "game/levels/TipNode.h"

void TriggerTipNode::Reflect(engine::TypeBuilder<TriggerTipNode>& t)
{
    t.Field("readOver", &TriggerTipNode::readOver)
        .Field("delayTime", &TriggerTipNode::delayTime)
        .Field("tip", &TriggerTipNode::tip)
        .Field("areaTrigger", &TriggerTipNode::areaTrigger)
        .Field("DoOnce", &TriggerTipNode::DoOnce)
        .Method("ShowTip", &TriggerTipNode::ShowTip);
}

void TriggerTipNode::MissionInit()
{
    if (tip) tip->SetActive(false);
    MissionNode::MissionInit();
}

void TriggerTipNode::Update()
{
    // The area is watched while the node runs (not only on its first frame), so a vehicle that
    // arrives later still brings the tip up; nothing happens before the node has started.
    if (!isActive) return;
    if (DoOnce && areaTrigger && areaTrigger->Occupied()) {
        DoOnce = false;
        Invoke("ShowTip", delayTime);
    }
    if (readOver && TipNode::PressedThisFrame()) {
        readOver = false;
        MissionComplete();
    }
}

void TriggerTipNode::ShowTip()
{
    if (tip) {
        tip->GetTransform()->SetParent(nullptr);
        tip->SetActive(true);
    }
    TimeManager::Set_scale(0);
    engine::Ref<TriggerTipNode> self(this);
    engine::Tweens::DelayedCall(1.0f, [self] {
        if (self) self->readOver = true;
    });
}

void TriggerTipNode::MissionComplete()
{
    if (tip) {
        tip->SetActive(false);
        tip->GetTransform()->SetParent(GetTransform());
    }
    TimeManager::Set_scale(1);
    MissionNode::MissionComplete();
}
