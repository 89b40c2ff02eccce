#pragma once
#include "engine/physics/PhysicsSettings.h"

namespace engine {

class Engine;

/// Installs the physics room: adds the simulation system with the given settings and registers the
/// rigid body, the colliders and the wheel and character controllers with their field types.
void InstallPhysics(Engine& engine, const PhysicsSettings& settings = {});

}  // namespace engine
