#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the wheel-collider vehicle, its ride triggers and the vehicle-side props.
void RegisterRideableVehicleTypes(engine::TypeRegistry& registry);

}  // namespace game
