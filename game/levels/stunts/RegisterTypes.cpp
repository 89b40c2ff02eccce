/*
 * Enters this folder's stunt behaviours in the engine's type registry, each under a string equal
 * to its class name and with engine::Behaviour as its base.
 */
#include "game/levels/stunts/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/stunts/CarItem.h"
#include "game/levels/stunts/PositionFixedTrigger.h"
#include "game/levels/stunts/RoadDyItem.h"
#include "game/levels/stunts/StarItem.h"
#include "game/levels/stunts/StuntDetector.h"
#include "game/levels/stunts/StuntImageLoader.h"
#include "game/levels/stunts/StuntInfoShow.h"
#include "game/levels/stunts/StuntTrigger.h"

namespace game {

// A new stunt behaviour needs its header included above and a line here. The name is a separate
// string literal, so renaming a class does not change the name it is registered under.
void RegisterStuntTypes(engine::TypeRegistry& registry)
{
    registry.Register<StuntDetector, engine::Behaviour>("StuntDetector");
    registry.Register<StuntTrigger, engine::Behaviour>("StuntTrigger");
    registry.Register<StarItem, engine::Behaviour>("StarItem");
    registry.Register<CarItem, engine::Behaviour>("CarItem");
    registry.Register<RoadDyItem, engine::Behaviour>("RoadDyItem");
    registry.Register<PositionFixedTrigger, engine::Behaviour>("PositionFixedTrigger");
    registry.Register<StuntImageLoader, engine::Behaviour>("StuntImageLoader");
    registry.Register<StuntInfoShow, engine::Behaviour>("StuntInfoShow");
}

}  // namespace game
