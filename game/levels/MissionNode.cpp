/*
 * Runs a level's tasks as a chain through the object tree. Starting a node can start its first
 * child or all its children, and completing it can complete the parent and start a sibling chosen
 * by `jumpType`. The steps go through HandOver, which calls the next node directly, so a run of
 * self-completing nodes nests inside one call. The object's name shows the state for anyone
 * looking at the scene. GetExData and SetExData carry the settings to and from level data.
 */
#include "game/levels/MissionNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/levels/CarParkGameRule.h"

// Shared by all nodes: the number of hand-overs that have not yet returned.
int MissionNode::chainDepth_ = 0;

void MissionNode::Reflect(engine::TypeBuilder<MissionNode>& t)
{
    t.Field("isParent", &MissionNode::isParent)
        .Field("isParallel", &MissionNode::isParallel)
        .Field("isAutoComplete", &MissionNode::isAutoComplete)
        .Field("isCompleteParent", &MissionNode::isCompleteParent)
        .Field("nodeName", &MissionNode::nodeName)
        .Field("isActive", &MissionNode::isActive)
        .Field("jumpType", &MissionNode::jumpType)
        .Field("JumpTo", &MissionNode::JumpTo)
        .Method("MissionInit", &MissionNode::MissionInit)
        .Method("MissionStart", &MissionNode::MissionStart)
        .Method("MissionComplete", &MissionNode::MissionComplete);
}

const char* MissionNode::JumpTypeName(JumpType type)
{
    switch (type) {
        case JumpType::BACK:
            return "BACK";
        case JumpType::JUMP:
            return "JUMP";
        default:
            return "NEXT";
    }
}

MissionNode* MissionNode::NodeOf(engine::GameObject* object)
{
    // Null for a missing object or one without a node; HandOver then does nothing.
    return object ? object->GetComponent<MissionNode>() : nullptr;
}

void MissionNode::Start()
{
    MissionInit();
}

void MissionNode::MissionInit()
{
    GetGameObject()->SetName(nodeName);
}

void MissionNode::MissionStart()
{
    isActive = true;
    // Set before the children start, so a child that starts replaces it with itself; among
    // parallel children the last one started wins.
    if (CarParkGameRule* rules = CarParkGameRule::single()) rules->nowNodeTarget = GetTransform();
    GetGameObject()->SetName(nodeName + "--Running...");
    engine::Transform* tr = GetTransform();
    if (isParent) {
        if (isParallel) {
            for (int i = 0; i < tr->ChildCount(); ++i) HandOver(NodeOf(tr->GetChild(i)->GetGameObject()));
        } else if (tr->ChildCount() > 0) {
            HandOver(NodeOf(tr->GetChild(0)->GetGameObject()));
        }
    }
    // Comes after the children have been started, and calls the override of a derived node.
    if (isAutoComplete) MissionComplete();
}

void MissionNode::MissionComplete()
{
    GetGameObject()->SetName(nodeName + "--Done");
    isActive = false;
    engine::Transform* parent = GetTransform()->GetParent();
    // The parent completes first, so its own successor may start before this node's sibling does.
    // The code then goes on to this node's jump as well.
    if (isCompleteParent && parent) {
        if (MissionNode* up = NodeOf(parent->GetGameObject())) up->MissionComplete();
    }
    if (!parent) return;
    // From index 2, NEXT gives 3 and BACK gives 1, while JUMP uses `JumpTo` as a sibling index
    // counted from 0.
    const int index = GetTransform()->GetSiblingIndex();
    int target = -1;
    switch (jumpType) {
        case JumpType::NEXT:
            target = index + 1;
            break;
        case JumpType::BACK:
            target = index - 1;
            break;
        case JumpType::JUMP:
            target = JumpTo;
            break;  // a negative index is a stop
    }
    // Leaving the range ends the chain quietly, as NEXT does on the last child and BACK on the
    // first.
    if (target < 0 || target >= parent->ChildCount()) return;
    HandOver(NodeOf(parent->GetChild(target)->GetGameObject()));
}

void MissionNode::HandOver(MissionNode* target)
{
    if (!target) return;
    // Two self-completing nodes that jump to each other would otherwise recurse until the stack
    // ran out.
    if (chainDepth_ >= kMaxChainDepth) {
        engine::Log::Error(GetGameObject()->Name() + ": mission chain of " + std::to_string(chainDepth_) +
                               " hand-overs in one call; stopped before '" + target->nodeName + "'",
                           GetGameObject());
        return;
    }
    ++chainDepth_;
    target->MissionStart();
    // Lowered on return, so parallel children started one after another all count from the same
    // depth.
    --chainDepth_;
}

void MissionNode::GetExData()
{
    EasyPrefabExData::GetExData();
    // The enum is stored as its name with an explicit type text, and SetExData turns that name
    // back into a value.
    RegisterValue("MissionNode+JumpType", JumpTypeName(jumpType), "jumpType");
    RegisterValue(JumpTo, "JumpTo");
    RegisterValue(isParent, "isParent");
    RegisterValue(isParallel, "isParallel");
    RegisterValue(isAutoComplete, "isAutoComplete");
    RegisterValue(isCompleteParent, "isCompleteParent");
    // Taken from the object just before it is registered, so the capture holds the object's
    // current name.
    nodeName = GetGameObject()->Name();
    RegisterValue(nodeName, "nodeName");
}

void MissionNode::SetExData(const std::vector<EasyPrefabsStringData>& list)
{
    EasyPrefabExData::SetExData(list);
    // An unknown text leaves `jumpType` unchanged, and of several valid entries the last one
    // counts.
    for (const auto& e : list) {
        if (e.Name != "jumpType") continue;
        if (e.value == "BACK")
            jumpType = JumpType::BACK;
        else if (e.value == "JUMP")
            jumpType = JumpType::JUMP;
        else if (e.value == "NEXT")
            jumpType = JumpType::NEXT;
    }
}
