/*
 * Fills the given registry with the level types, each class under a text name equal to its C++
 * name, together with its base class where the entry gives one. Enums come first, then data types,
 * then behaviours and mission nodes. A base that is itself in this list is registered ahead of the
 * types derived from it, so a new entry belongs below its base.
 */
#include "game/levels/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/AutoRevisePos.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/CarParkUICtrl.h"
#include "game/levels/ChangeDriveNode.h"
#include "game/levels/DeadZone.h"
#include "game/levels/EasyParkTrigger.h"
#include "game/levels/EasyPrefabExData.h"
#include "game/levels/EasyPrefabNode.h"
#include "game/levels/EasyPrefabNodeData.h"
#include "game/levels/EasyPrefabNodeDataTree.h"
#include "game/levels/EasyPrefabsStringData.h"
#include "game/levels/EndTriger.h"
#include "game/levels/FinishTrigger.h"
#include "game/levels/FixedLevel.h"
#include "game/levels/FrameAnimationNode.h"
#include "game/levels/GuidePointNode.h"
#include "game/levels/HelicopterParkArea.h"
#include "game/levels/InGameMission.h"
#include "game/levels/LevelCreater_Helicopter.h"
#include "game/levels/LevelCreator.h"
#include "game/levels/LevelTip2.h"
#include "game/levels/LoadTipTrigger.h"
#include "game/levels/MissionArrow.h"
#include "game/levels/MissionNode.h"
#include "game/levels/NoUseNode.h"
#include "game/levels/NodeCalculate.h"
#include "game/levels/OutSideTriger.h"
#include "game/levels/ParkArea.h"
#include "game/levels/ParkCarArea.h"
#include "game/levels/ParkCarNode.h"
#include "game/levels/ParkInfo.h"
#include "game/levels/ParkTriger.h"
#include "game/levels/SetCarPositionNode.h"
#include "game/levels/ShowUIStarsContr.h"
#include "game/levels/SuccessNode.h"
#include "game/levels/TaskDistanceText.h"
#include "game/levels/TipNode.h"
#include "game/levels/TipTrigger.h"
#include "game/levels/TriggerTipNode.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& registry)
{
    // The pairs repeat the numbers of MissionNode::JumpType by hand, so a change to that enum must
    // be made here too. The "+" joins the outer class and the nested enum in the name.
    registry.RegisterEnum<MissionNode::JumpType>("MissionNode+JumpType", {{"NEXT", 0}, {"BACK", 1}, {"JUMP", 2}});
    // Same hand-written pairing: the names and numbers of GameState have to be kept in step with
    // this list.
    registry.RegisterEnum<CarParkGameRule::GameState>(
        "CarParkGameRule+GameState", {{"starting", 0}, {"running", 1}, {"pause", 2}, {"stop", 3}, {"over", 4}});
    // These three entries name no base, unlike the component types that follow.
    registry.Register<EasyPrefabsStringData>("EasyPrefabsStringData");
    registry.Register<EasyPrefabNodeData>("EasyPrefabNodeData");
    registry.Register<EasyPrefabNodeDataTree>("EasyPrefabNodeDataTree");
    // The root of the mission branch: types registered with MissionNode as their base reach
    // Behaviour through this one.
    registry.Register<EasyPrefabExData, engine::Behaviour>("EasyPrefabExData");
    // Registered directly on Behaviour, so despite its name it is not part of the MissionNode
    // branch.
    registry.Register<EasyPrefabNode, engine::Behaviour>("EasyPrefabNode");
    registry.Register<MissionNode, EasyPrefabExData>("MissionNode");
    registry.Register<NoUseNode, MissionNode>("NoUseNode");
    registry.Register<SuccessNode, MissionNode>("SuccessNode");
    registry.Register<GuidePointNode, MissionNode>("GuidePointNode");
    registry.Register<ParkCarNode, MissionNode>("ParkCarNode");
    registry.Register<SetCarPositionNode, MissionNode>("SetCarPositionNode");
    registry.Register<ChangeDriveNode, MissionNode>("ChangeDriveNode");
    registry.Register<ParkTriger, engine::Behaviour>("ParkTriger");
    registry.Register<ParkInfo, engine::Behaviour>("ParkInfo");
    registry.Register<ParkCarArea, engine::Behaviour>("ParkCarArea");
    // Names ParkCarArea rather than Behaviour: the class overrides the condition and the bar
    // template and inherits the bay's fields and timing.
    registry.Register<ParkArea, ParkCarArea>("ParkArea");
    // Its base is Behaviour, so unlike ParkArea it is not registered as a kind of ParkCarArea.
    registry.Register<HelicopterParkArea, engine::Behaviour>("HelicopterParkArea");
    registry.Register<EasyParkTrigger, engine::Behaviour>("EasyParkTrigger");
    registry.Register<DeadZone, engine::Behaviour>("DeadZone");
    registry.Register<FinishTrigger, engine::Behaviour>("FinishTrigger");
    registry.Register<EndTriger, engine::Behaviour>("EndTriger");
    registry.Register<OutSideTriger, engine::Behaviour>("OutSideTriger");
    registry.Register<AutoRevisePos, engine::Behaviour>("AutoRevisePos");
    registry.Register<FixedLevel, engine::Behaviour>("FixedLevel");
    registry.Register<InGameMission, engine::Behaviour>("InGameMission");
    // The string is a separate literal: renaming the class in C++ leaves the registered name as it
    // was.
    registry.Register<LevelCreater_Helicopter, engine::Behaviour>("LevelCreater_Helicopter");
    registry.Register<LevelCreator, engine::Behaviour>("LevelCreator");
    registry.Register<LevelTip2, engine::Behaviour>("LevelTip2");
    registry.Register<LoadTipTrigger, engine::Behaviour>("LoadTipTrigger");
    registry.Register<MissionArrow, engine::Behaviour>("MissionArrow");
    registry.Register<NodeCalculate, engine::Behaviour>("NodeCalculate");
    registry.Register<ShowUIStarsContr, engine::Behaviour>("ShowUIStarsContr");
    registry.Register<TaskDistanceText, engine::Behaviour>("TaskDistanceText");
    // A step of the mission tree, while TipTrigger below is a plain behaviour that borrows this
    // class's press test but hands nothing on.
    registry.Register<TipNode, MissionNode>("TipNode");
    registry.Register<TipTrigger, engine::Behaviour>("TipTrigger");
    registry.Register<TriggerTipNode, MissionNode>("TriggerTipNode");
    registry.Register<FrameAnimationNode, MissionNode>("FrameAnimationNode");
    registry.Register<CarParkUICtrl, engine::Behaviour>("CarParkUICtrl");
    registry.Register<CarParkGameRule, engine::Behaviour>("CarParkGameRule");
}

}  // namespace game
