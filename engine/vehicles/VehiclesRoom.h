#pragma once

namespace engine {

class Engine;

/// Installs the vehicles room: registers the car controller and its drive type. Needs the physics,
/// input and audio rooms installed first.
void InstallVehicles(Engine& engine);

}  // namespace engine
