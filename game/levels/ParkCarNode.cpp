/*
 * Ties a bay's active state to the mission step: off at init, on at start, polled in Update for
 * succeed, and off again on completion.
 */
#include "game/levels/ParkCarNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/ParkCarArea.h"

void ParkCarNode::Reflect(engine::TypeBuilder<ParkCarNode>& t)
{
    t.Field("parckAre", &ParkCarNode::parckAre);
}

void ParkCarNode::MissionInit()
{
    MissionNode::MissionInit();
    if (parckAre) parckAre->GetGameObject()->SetActive(false);
}

void ParkCarNode::MissionStart()
{
    MissionNode::MissionStart();
    if (!parckAre) return;
    // The arrow follows this object, so it sits on the bay.
    GetTransform()->SetPosition(parckAre->GetTransform()->GetPosition());
    parckAre->GetGameObject()->SetActive(true);
}

void ParkCarNode::Update()
{
    if (isActive && parckAre && parckAre->succeed) MissionComplete();
}

void ParkCarNode::MissionComplete()
{
    // The bay goes off before the base call, which can start the next node at once; switching it
    // off afterwards could undo that node's activation of the same bay.
    if (parckAre) parckAre->GetGameObject()->SetActive(false);
    MissionNode::MissionComplete();
}
