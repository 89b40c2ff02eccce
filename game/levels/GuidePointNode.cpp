/*
 * Ties a marker object to a mission step: init hides it, start shows it and completion hides it
 * again. The step completes when an object named "ParkCube" enters the trigger.
 */
#include "game/levels/GuidePointNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

void GuidePointNode::Reflect(engine::TypeBuilder<GuidePointNode>& t)
{
    t.Field("view", &GuidePointNode::view);
}

void GuidePointNode::MissionInit()
{
    if (view) view->SetActive(false);
    MissionNode::MissionInit();
}

void GuidePointNode::MissionStart()
{
    MissionNode::MissionStart();
    if (view) view->SetActive(true);
}

void GuidePointNode::MissionComplete()
{
    // Hidden before the base call, which may already start the next node.
    if (view) view->SetActive(false);
    MissionNode::MissionComplete();
}

void GuidePointNode::OnTriggerEnter(engine::Collider* other)
{
    if (isActive && other && other->GetGameObject()->Name() == "ParkCube") MissionComplete();
}
