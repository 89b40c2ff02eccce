/*
 * Shows a freezing tip outside the mission chain: the first time Update sees a probe counted by
 * areaTrigger it schedules ShowTip, and once readOver is set a press hides the tip and lets time
 * run again.
 */
#include "game/levels/TipTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "game/core/TimeManager.h"
#include "game/levels/ParkTriger.h"
#include "game/levels/TipNode.h"

void TipTrigger::Reflect(engine::TypeBuilder<TipTrigger>& t)
{
    t.Field("readOver", &TipTrigger::readOver)
        .Field("delayTime", &TipTrigger::delayTime)
        .Field("tip", &TipTrigger::tip)
        .Field("areaTrigger", &TipTrigger::areaTrigger)
        .Field("DoOnce", &TipTrigger::DoOnce)
        .Method("ShowTip", &TipTrigger::ShowTip);
}

void TipTrigger::Update()
{
    if (DoOnce && areaTrigger && areaTrigger->hitCount > 0) {
        // Cleared as soon as the tip is scheduled, so a probe staying inside for many frames
        // brings one tip; it comes even if the probe leaves during the delay.
        DoOnce = false;
        Invoke("ShowTip", delayTime);
    }
    if (readOver && TipNode::PressedThisFrame()) {
        readOver = false;
        if (tip) {
            tip->SetActive(false);
            tip->GetTransform()->SetParent(GetTransform());
        }
        TimeManager::Set_scale(1);
    }
}

void TipTrigger::ShowTip()
{
    if (tip) {
        tip->GetTransform()->SetParent(nullptr);
        tip->SetActive(true);
    }
    // Time stops even when no tip is linked; the press handling in Update starts it again.
    TimeManager::Set_scale(0);
    engine::Ref<TipTrigger> self(this);
    engine::Tweens::DelayedCall(1.0f, [self] {
        if (self) self->readOver = true;
    });
}
