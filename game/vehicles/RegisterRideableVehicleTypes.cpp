/*
 * Enters the rideable vehicle's components in the type registry, each under a text name and,
 * except for WheelControl, with its base class. RegisterVehicleTypes calls this at its end, so a
 * caller of that function gets these types too.
 */
#include "game/vehicles/RegisterRideableVehicleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicles/AudioCtrl.h"
#include "game/vehicles/Ctrl.h"
#include "game/vehicles/FirstViewObj.h"
#include "game/vehicles/GoUpTriger.h"
#include "game/vehicles/InGamePlayerIdu.h"
#include "game/vehicles/OpenAmbulanceDecorate.h"
#include "game/vehicles/PartyBus.h"
#include "game/vehicles/RideTriger.h"
#include "game/vehicles/TLJHear.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/WheelColiiderEnter.h"
#include "game/vehicles/WheelControl.h"
#include "game/vehicles/WheelFollow.h"

namespace game {

void RegisterRideableVehicleTypes(engine::TypeRegistry& registry)
{
    // The one entry here that names no base type in its registration.
    registry.Register<WheelControl>("WheelControl");
    registry.Register<VehicleController, engine::Behaviour>("VehicleController");
    registry.Register<AudioCtrl, engine::Behaviour>("AudioCtrl");
    registry.Register<WheelFollow, engine::Behaviour>("WheelFollow");
    registry.Register<WheelColiiderEnter, engine::Behaviour>("WheelColiiderEnter");
    registry.Register<RideTriger, engine::Behaviour>("RideTriger");
    // Registered with RideTriger as its base, not Behaviour, so the registry knows it as a kind of
    // RideTriger. It follows the entry of that base.
    registry.Register<GoUpTriger, RideTriger>("GoUpTriger");
    registry.Register<PartyBus, engine::Behaviour>("PartyBus");
    registry.Register<FirstViewObj, engine::Behaviour>("FirstViewObj");
    registry.Register<OpenAmbulanceDecorate, engine::Behaviour>("OpenAmbulanceDecorate");
    registry.Register<TLJHear, engine::Behaviour>("TLJHear");
    registry.Register<InGamePlayerIdu, engine::Behaviour>("InGamePlayerIdu");
    registry.Register<Ctrl, engine::Behaviour>("Ctrl");
}

}  // namespace game
