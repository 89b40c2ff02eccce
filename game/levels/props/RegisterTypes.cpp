/*
 * Enters the prop components in the type registry, each under a string name and with
 * engine::Behaviour as its base. None of them derives from another, so the calls do not depend on
 * each other's order. A new prop needs both its include and its line here to be registered with
 * the rest.
 */
#include "game/levels/props/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/props/ColorDoor.h"
#include "game/levels/props/FHLevelDeal.h"
#include "game/levels/props/FirePoint.h"
#include "game/levels/props/FirePointInfo.h"
#include "game/levels/props/FireRing.h"
#include "game/levels/props/FireWork.h"
#include "game/levels/props/HangObj.h"
#include "game/levels/props/HookAnimation.h"
#include "game/levels/props/LadderContro.h"
#include "game/levels/props/LandArrow.h"
#include "game/levels/props/Pai.h"
#include "game/levels/props/UseCarBackCameraTrigger.h"

namespace game {

void RegisterPropTypes(engine::TypeRegistry& registry)
{
    // The strings repeat the class names letter for letter, "LadderContro" included; the compiler
    // does not compare them, so a renamed class keeps its old registered name until the string is
    // changed too.
    registry.Register<FirePoint, engine::Behaviour>("FirePoint");
    registry.Register<FirePointInfo, engine::Behaviour>("FirePointInfo");
    registry.Register<FHLevelDeal, engine::Behaviour>("FHLevelDeal");
    registry.Register<LadderContro, engine::Behaviour>("LadderContro");
    registry.Register<HookAnimation, engine::Behaviour>("HookAnimation");
    registry.Register<HangObj, engine::Behaviour>("HangObj");
    registry.Register<FireRing, engine::Behaviour>("FireRing");
    registry.Register<FireWork, engine::Behaviour>("FireWork");
    registry.Register<ColorDoor, engine::Behaviour>("ColorDoor");
    registry.Register<Pai, engine::Behaviour>("Pai");
    registry.Register<LandArrow, engine::Behaviour>("LandArrow");
    registry.Register<UseCarBackCameraTrigger, engine::Behaviour>("UseCarBackCameraTrigger");
}

}  // namespace game
