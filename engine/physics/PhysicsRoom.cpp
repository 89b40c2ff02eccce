/*
 * Sets up physics for an engine in two stages: it hands over a new PhysicsSystem built from the
 * given settings, then describes the physics enums, value types and components to the engine's
 * type registry by name. The registered numbers and base types repeat what the C++ declarations
 * say, so a change there has to be made here too.
 */
#include "engine/physics/PhysicsRoom.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

void InstallPhysics(Engine& engine, const PhysicsSettings& settings)
{
    // The engine takes ownership. The constructor also makes this system the current one if there
    // is none yet, which is what the static Physics calls look for.
    engine.AddSystem(std::make_unique<PhysicsSystem>(settings));
    TypeRegistry& types = engine.Types();

    // The values are not consecutive: Acceleration is 5, so a value cannot be derived from its
    // place in the list.
    types.RegisterEnum<ForceMode>("ForceMode",
                                  {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}});
    // Single axes are bits and the last three entries are their sums: FreezePosition is 2+4+8 =
    // 14, FreezeRotation is 16+32+64 = 112, and FreezeAll is 14+112 = 126.
    types.RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints", {{"None", 0},
                                                                      {"FreezePositionX", 2},
                                                                      {"FreezePositionY", 4},
                                                                      {"FreezePositionZ", 8},
                                                                      {"FreezeRotationX", 16},
                                                                      {"FreezeRotationY", 32},
                                                                      {"FreezeRotationZ", 64},
                                                                      {"FreezePosition", 14},
                                                                      {"FreezeRotation", 112},
                                                                      {"FreezeAll", 126}});
    types.RegisterEnum<CollisionDetectionMode>(
        "CollisionDetectionMode",
        {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}});
    types.RegisterEnum<RigidbodyInterpolation>("RigidbodyInterpolation",
                                               {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});
    types.RegisterEnum<QueryTriggerInteraction>("QueryTriggerInteraction",
                                                {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}});
    // These are bits that can be combined: touching at the sides and below gives 1+4 = 5, which
    // has no name of its own.
    types.RegisterEnum<CollisionFlags>("CollisionFlags", {{"None", 0}, {"Sides", 1}, {"Above", 2}, {"Below", 4}});

    types.Register<JointSpring>("JointSpring");
    types.Register<WheelFrictionCurve>("WheelFrictionCurve");
    types.Register<Rigidbody, Behaviour>("Rigidbody");
    // Registered ahead of the shapes, wheel and character controller below, which name it as their
    // base.
    types.Register<Collider, Behaviour>("Collider");
    types.Register<BoxCollider, Collider>("BoxCollider");
    types.Register<SphereCollider, Collider>("SphereCollider");
    types.Register<CapsuleCollider, Collider>("CapsuleCollider");
    types.Register<MeshCollider, Collider>("MeshCollider");
    types.Register<WheelCollider, Collider>("WheelCollider");
    types.Register<CharacterController, Collider>("CharacterController");
}

}  // namespace engine
