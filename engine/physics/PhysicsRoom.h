#pragma once

namespace engine {

class Engine;

/// Installs the physics room: adds the simulation system, registers the rigid body, the colliders,
/// the wheel, character and car controllers with their field types, and reads the physics settings
/// document (content/physics.json) when there is one.
void InstallPhysics(Engine& engine);

}  // namespace engine
