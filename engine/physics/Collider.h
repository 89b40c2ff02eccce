#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {

template <class T>
class TypeBuilder;
class Rigidbody;
struct ColliderState;

/// The geometry a collider gives the simulation, in its object's local space before scaling.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Convex };
    Kind kind = Kind::None;
    Vector3 size;                                  ///< Box: full edge lengths
    float radius = 0.0f;                           ///< Sphere, Capsule
    float height = 0.0f;                           ///< Capsule: full height including both caps
    int direction = 1;                             ///< Capsule: axis 0 = x, 1 = y, 2 = z
    const std::vector<Vector3>* points = nullptr;  ///< Convex: the hull's points (owned by the collider)
};

/// A shape in the physics world. On an object with a Rigidbody (or below one) it is part of that
/// body; elsewhere it is static. A trigger reports what enters, stays in and leaves it instead of
/// being solid. A collider takes part while it is enabled on an active object; disabling,
/// deactivating or destroying it ends every contact it has, with exit callbacks delivered at once.
///
/// Contact callbacks (OnTrigger*, OnCollision*) go to every behaviour, enabled or not, on the
/// collider's object and on its body's object, after the physics step that found them.
class Collider : public Behaviour {
public:
    static void Reflect(TypeBuilder<Collider>& t);
    ~Collider() override;

    /// True for a trigger (reports overlaps, is not solid).
    bool IsTrigger() const { return isTrigger_; }
    /// Switches between solid and trigger; the collider's contacts start over.
    void SetIsTrigger(bool trigger);
    /// The shape's centre in the object's local space.
    Vector3 GetCenter() const { return center_; }
    void SetCenter(Vector3 center);
    /// Friction coefficient of the surface (default 0.6; contacts multiply the two sides').
    float GetFriction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution, 0 (no bounce) to 1 (default 0; contacts multiply the two sides').
    float GetBounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// World-space box around the shape; an empty box at the object's position while the collider is
    /// out of the simulation.
    Bounds GetBounds() const;
    /// The body this collider belongs to, or null for a static collider.
    Rigidbody* GetAttachedRigidbody() const;
    /// Casts a ray against this collider alone.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const;

    /// The geometry this collider adds to the world (Kind::None adds none).
    virtual ColliderShape Shape() const = 0;

    /// Joins the simulation.
    void OnEnable() override;
    /// Leaves the simulation, ending its contacts with exit callbacks.
    void OnDisable() override;

    /// The simulation's record of this collider, or null while it takes no part. For the physics room.
    ColliderState* State() const { return state_; }

protected:
    Collider() = default;
    /// Tells the simulation that the geometry changed.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    friend struct PhysicsBody;
    friend struct PhysicsWorld;
    ColliderState* state_ = nullptr;
    bool isTrigger_ = false;
    Vector3 center_;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
};

}  // namespace engine
