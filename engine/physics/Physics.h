#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders: as the global setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// One hit of a ray or shape cast. The pointers stay valid until the hit collider is destroyed.
struct RaycastHit {
    Vector3 point;                   ///< world point of the hit
    Vector3 normal;                  ///< surface normal at the hit, unit length, pointing back at the caster
    float distance = 0.0f;           ///< distance from the cast's origin along its direction
    Collider* collider = nullptr;    ///< the collider hit
    Rigidbody* rigidbody = nullptr;  ///< the body the collider is attached to, or null
    Transform* transform = nullptr;  ///< the body's transform when there is one, else the collider's
};

/// The physics world as the game sees it: queries, gravity, the layer collision matrix.
///
/// Layers and the collision matrix arrive with the physics settings when the room is installed
/// (see PhysicsSettings); by default every layer collides with every other.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast": the mask queries use when none is given.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// True when a ray from `origin` along `direction` (need not be unit) hits a collider within
    /// `maxDistance`. A ray starting inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// As Raycast; `hit` receives the closest hit (left unchanged on a miss).
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray hits within `maxDistance`, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when something lies on the segment from `start` to `end`; `hit` gets the closest.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere of `radius` from `origin` along `direction`; `hit` gets the first collider it
    /// touches within `maxDistance` (the distance the sphere's centre travelled, the contact point).
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the sphere, in no particular order (each once).
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when any collider touches the sphere.
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The world's gravity (default (0, -9.81, 0)).
    static Vector3 GetGravity();
    /// Changes the gravity of every body that uses gravity.
    static void SetGravity(Vector3 gravity);
    /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
    static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Makes colliders on the two layers ignore (or again touch) each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// True when the two layers ignore each other.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Makes the bodies of two colliders ignore (or again touch) each other.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    /// True when the two colliders' bodies ignore each other.
    static bool GetIgnoreCollision(Collider* a, Collider* b);

    /// Moves the simulated shapes to where their transforms are now. The physics step does this
    /// itself; queries between steps see the placements of the last step unless this is called or
    /// automatic syncing is on.
    static void SyncTransforms();
    /// Whether every query first syncs the transforms (default false).
    static bool GetAutoSyncTransforms();
    static void SetAutoSyncTransforms(bool on);
};

}  // namespace engine
