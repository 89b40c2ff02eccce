/*
 * Brings the player's vehicle into the level in two stages. MissionInit calls MissionStart at
 * once, which creates a car or a plane and schedules SetCarPosition. That call, 0.1 s later,
 * places the vehicle, sets the helicopter's state and the camera when a plane is in use, and
 * completes the node. The isLoad flag makes the creation happen once.
 */
#include "game/levels/SetCarPositionNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/storage/SettingsStore.h"
#include "game/levels/AutoRevisePos.h"
#include "game/levels/CarParkGameRule.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/Helicopter.h"

void SetCarPositionNode::Reflect(engine::TypeBuilder<SetCarPositionNode>& t)
{
    t.Field("view", &SetCarPositionNode::view)
        .Field("isLand", &SetCarPositionNode::isLand)
        .Field("haveParkTable", &SetCarPositionNode::haveParkTable)
        .Field("parkTable", &SetCarPositionNode::parkTable)
        .Field("isLoad", &SetCarPositionNode::isLoad)
        .Field("isCar", &SetCarPositionNode::isCar)
        .Field("nowcar", &SetCarPositionNode::nowcar)
        .Method("SetCarPosition", &SetCarPositionNode::SetCarPosition)
        .Method("showTip", &SetCarPositionNode::showTip);
}

void SetCarPositionNode::MissionInit()
{
    if (view) view->SetActive(false);
    MissionNode::MissionInit();
    if (parkTable) parkTable->SetActive(haveParkTable);
    // Starts itself during init instead of waiting for a hand-over from another node.
    MissionStart();
}

void SetCarPositionNode::MissionStart()
{
    // A later start of this node stops here, so it creates no second vehicle.
    if (isLoad) return;
    engine::Log::Info(GetGameObject()->Name() + "创建 car:" + (isCar ? "True" : "False"));
    isLoad = true;
    DriveCarChange* hub = DriveCarChange::single();
    if (isCar) {
        nowcar = hub->CreateCar(GetTransform());
        CarParkGameRule::FreashTrafficPoint(GetTransform());
    } else {
        nowcar = hub->CreatePlane();
        engine::Log::Info("<<<<<<<<<<<<<>>>>>>>>>>");
        if (auto* revise = GetGameObject()->GetComponent<AutoRevisePos>()) revise->StartRevise();
    }
    Invoke("SetCarPosition", 0.1f);
    MissionNode::MissionStart();
}

void SetCarPositionNode::SetCarPosition()
{
    // CreatePlane was given no transform, so a plane depends on this step for the node's position
    // and rotation.
    if (nowcar)
        nowcar->GetTransform()->SetPositionAndRotation(GetTransform()->GetPosition(), GetTransform()->GetRotation());
    DriveCarChange* hub = DriveCarChange::single();
    CarParkGameRule* rules = CarParkGameRule::single();
    // Depends on the hub's current drive type rather than isCar; outside plane mode the flight
    // state and the camera stay untouched.
    if (hub->nowDrivetype == DriveType::plane) {
        Helicopter* heli = hub->userHelicopter.Get();
        if (isLand) {
            if (heli) heli->state = Helicopter::HelicoperState::Land;
            if (rules) rules->ChangeCameraTo(rules->landCamera);
        } else {
            if (heli) heli->state = Helicopter::HelicoperState::Fly;
            if (rules) rules->ChangeCameraBack();
        }
    }
    Invoke("showTip", 1.0f);
    MissionComplete();
}

void SetCarPositionNode::showTip()
{
    CarParkGameRule* rules = CarParkGameRule::single();
    if (!rules || !rules->isFreeMode) return;
    // A missing key reads as 0, so the first free-mode run writes 1 and later ones find it and
    // skip the write.
    if (auto* store = engine::SettingsStore::Current(); store && store->GetInt("firstEnterFreemode", 0) != 1)
        store->SetInt("firstEnterFreemode", 1);
}

void SetCarPositionNode::GetExData()
{
    MissionNode::GetExData();
    // Of the class's own fields these two are registered here; isCar and the rest appear in
    // Reflect alone.
    RegisterValue(isLand, "isLand");
    RegisterValue(haveParkTable, "haveParkTable");
}
