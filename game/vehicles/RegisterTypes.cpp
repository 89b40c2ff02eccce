/*
 * Fills the type registry with the vehicle enums and components, pairing each C++ type with a text
 * name. The enums go in first, then the components with Behaviour as their base, and last the
 * rideable set through its own function. The names matter beyond this list, because engine lookups
 * such as FindObjectsOfTypeName take a type's name as text. A renamed C++ class therefore keeps
 * working under its old name as long as the string here stays the same.
 */
#include "game/vehicles/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicles/AccelerometerAxis.h"
#include "game/vehicles/Airscrew.h"
#include "game/vehicles/AmbulanceLight.h"
#include "game/vehicles/BackLight.h"
#include "game/vehicles/CarAudioDeal.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/CarControlUI.h"
#include "game/vehicles/CarInsideRadio.h"
#include "game/vehicles/CarMachineCtrl.h"
#include "game/vehicles/CtrlChoose.h"
#include "game/vehicles/DirCtrl.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/DriverMan.h"
#include "game/vehicles/FlareLamps.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/HelicopterAudioCtrl.h"
#include "game/vehicles/HelicopterComponent.h"
#include "game/vehicles/HelicopterCtrl.h"
#include "game/vehicles/HelicopterDataLoad.h"
#include "game/vehicles/MobileButtonDirHandle.h"
#include "game/vehicles/ReachLand.h"
#include "game/vehicles/RegisterRideableVehicleTypes.h"
#include "game/vehicles/SmokePar.h"
#include "game/vehicles/ThrottleCtrl1.h"
#include "game/vehicles/TruckUi.h"
#include "game/vehicles/WheelModels.h"

namespace game {

void RegisterVehicleTypes(engine::TypeRegistry& registry)
{
    // The name and number pairs are written by hand, so a value added to or renumbered in
    // DriveType has to be repeated here.
    registry.RegisterEnum<DriveType>("DriveType", {{"nothing", 0}, {"car", 1}, {"plane", 2}});
    // The enum is nested in Helicopter and its registered name shows this with a dot. ReachLand
    // compares against the C++ value Fly, which this table lists as 1, so the numbers have to stay
    // in step with the enum's declaration.
    registry.RegisterEnum<Helicopter::HelicoperState>("Helicopter.HelicoperState",
                                                      {{"Land", 0}, {"Fly", 1}, {"Destroying", 2}, {"Destroy", 3}});
    registry.Register<DriveCarChange, engine::Behaviour>("DriveCarChange");
    registry.Register<TruckUi, engine::Behaviour>("TruckUi");
    registry.Register<CarInsideRadio, engine::Behaviour>("CarInsideRadio");
    registry.Register<CarMachineCtrl, engine::Behaviour>("CarMachineCtrl");
    registry.Register<CarComponent, engine::Behaviour>("CarComponent");
    registry.Register<AmbulanceLight, engine::Behaviour>("AmbulanceLight");
    registry.Register<BackLight, engine::Behaviour>("BackLight");
    registry.Register<SmokePar, engine::Behaviour>("SmokePar");
    registry.Register<DriverMan, engine::Behaviour>("DriverMan");
    registry.Register<CarAudioDeal, engine::Behaviour>("CarAudioDeal");
    registry.Register<Helicopter, engine::Behaviour>("Helicopter");
    registry.Register<HelicopterCtrl, engine::Behaviour>("HelicopterCtrl");
    registry.Register<HelicopterComponent, engine::Behaviour>("HelicopterComponent");
    registry.Register<HelicopterAudioCtrl, engine::Behaviour>("HelicopterAudioCtrl");
    registry.Register<HelicopterDataLoad, engine::Behaviour>("HelicopterDataLoad");
    registry.Register<Airscrew, engine::Behaviour>("Airscrew");
    registry.Register<ReachLand, engine::Behaviour>("ReachLand");
    registry.Register<MobileButtonDirHandle, engine::Behaviour>("MobileButtonDirHandle");
    registry.Register<AccelerometerAxis, engine::Behaviour>("AccelerometerAxis");
    registry.Register<DirCtrl, engine::Behaviour>("DirCtrl");
    registry.Register<ThrottleCtrl1, engine::Behaviour>("ThrottleCtrl1");
    registry.Register<CtrlChoose, engine::Behaviour>("CtrlChoose");
    registry.Register<CarControlUI, engine::Behaviour>("CarControlUI");
    registry.Register<WheelModels, engine::Behaviour>("WheelModels");
    registry.Register<FlareLamps, engine::Behaviour>("FlareLamps");
    // Passes on the same registry, so both groups end up in one table. Calling that function
    // separately for this registry as well would register its types a second time.
    RegisterRideableVehicleTypes(registry);
}

}  // namespace game
