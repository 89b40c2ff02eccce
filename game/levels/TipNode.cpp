/*
 * Shows a tip as a mission step: MissionStart schedules ShowTip, which displays the object and
 * sets the time scale to 0. A second later readOver opens input, and the next press seen by Update
 * hides the tip and restores the scale to 1. isNext decides whether the chain goes on at start or
 * only after that press.
 */
#include "game/levels/TipNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/core/TimeManager.h"

void TipNode::Reflect(engine::TypeBuilder<TipNode>& t)
{
    t.Field("readOver", &TipNode::readOver)
        .Field("delayTime", &TipNode::delayTime)
        .Field("tip", &TipNode::tip)
        .Field("isNext", &TipNode::isNext)
        .Method("ShowTip", &TipNode::ShowTip);
}

bool TipNode::PressedThisFrame()
{
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (const auto& touch : engine::Input::Touches())
        if (touch.phase == engine::TouchPhase::Began) return true;
    return false;
}

void TipNode::MissionInit()
{
    if (tip) tip->SetActive(false);
    MissionNode::MissionInit();
}

void TipNode::MissionStart()
{
    MissionNode::MissionStart();
    // Calls the base directly, since this class's own MissionComplete would hide the tip and reset
    // the time scale.
    if (isNext) MissionNode::MissionComplete();  // the chain goes on while the tip is still to come
    Invoke("ShowTip", delayTime);
}

void TipNode::ShowTip()
{
    engine::Log::Info("ShowTip");
    if (tip) {
        tip->GetTransform()->SetParent(nullptr);
        tip->SetActive(true);
    }
    TimeManager::Set_scale(0);
    // The Ref lets the callback detect that the node was destroyed during the delay; a raw this
    // would dangle.
    engine::Ref<TipNode> self(this);
    engine::Tweens::DelayedCall(1.0f, [self] {
        if (self) self->readOver = true;
    });
}

void TipNode::Update()
{
    if (readOver && PressedThisFrame()) {
        readOver = false;
        MissionComplete();
    }
}

void TipNode::MissionComplete()
{
    if (tip) {
        tip->SetActive(false);
        tip->GetTransform()->SetParent(GetTransform());
    }
    TimeManager::Set_scale(1);
    // With isNext set the node was already completed in MissionStart, so a second hand-over is
    // skipped.
    if (!isNext) MissionNode::MissionComplete();
}

void TipNode::GetExData()
{
    MissionNode::GetExData();
    RegisterValue(delayTime, "delayTime");
}
