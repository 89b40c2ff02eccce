#pragma once

namespace engine {

class Engine;

/// Adds the platform system (the phone's services and their event delivery) to `engine` and registers
/// the room's types (the asset "AdSimulationSettings").
void InstallPlatform(Engine& engine);

}  // namespace engine
