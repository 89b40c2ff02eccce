#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, as seen by the receiving side.
struct ContactPoint {
    Vector3 point;                      ///< world point of contact
    Vector3 normal;                     ///< unit normal pointing from the other collider towards this one
    float separation = 0.0f;            ///< distance between the shapes at the point (negative when overlapping)
    Collider* thisCollider = nullptr;   ///< the receiving side's collider
    Collider* otherCollider = nullptr;  ///< the other side's collider
};

/// A collision as delivered to OnCollisionEnter/Stay/Exit of one side. "Other" is the side that is
/// not receiving. Pointers are valid during the callback.
struct Collision {
    std::vector<ContactPoint> contacts;  ///< the points of this step (empty on exit)
    Vector3 relativeVelocity;            ///< velocity of the other side relative to this one, before the step
    Vector3 impulse;                     ///< total impulse the solver applied at the contacts this step
    Collider* collider = nullptr;        ///< the other side's collider
    Rigidbody* rigidbody = nullptr;      ///< the other side's body, or null when it is static
    GameObject* gameObject = nullptr;    ///< the other side's body's object, else its collider's object
    Transform* transform = nullptr;      ///< transform of `gameObject`

    /// Number of contact points.
    int ContactCount() const { return int(contacts.size()); }
    /// Contact `index` (0 <= index < ContactCount()).
    const ContactPoint& GetContact(int index) const { return contacts[size_t(index)]; }
};

}  // namespace engine
