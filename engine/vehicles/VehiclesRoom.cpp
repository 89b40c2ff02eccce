/*
 * Registers the drive type enumeration and then the car controller; the enumeration goes first
 * because the controller has a field of that type.
 */
#include "engine/vehicles/VehiclesRoom.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/vehicles/CarController.h"

namespace engine {

void InstallVehicles(Engine& engine)
{
    TypeRegistry& types = engine.Types();
    types.RegisterEnum<CarDriveType>("CarDriveType", {{"FWD", 0}, {"RWD", 1}, {"AWD", 2}});
    types.Register<CarController, Behaviour>("CarController");
}

}  // namespace engine
