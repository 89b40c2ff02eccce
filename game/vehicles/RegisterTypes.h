#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {
/// Registers the vehicle types (hub, cockpit, helicopter, controls).
void RegisterVehicleTypes(engine::TypeRegistry& registry);
}  // namespace game
