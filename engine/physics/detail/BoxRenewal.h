#pragma once
// Renewing one object's broadphase box, as the library does it, with a cheaper search for the
// pairs the new box makes.
#include <btBulletCollisionCommon.h>

namespace engine {

struct PhysicsWorld;

/// What btCollisionWorld::updateSingleAabb(o) does, to the bit: the same box, the same tree, the
/// same pairs added in the same order and the same counts. A box that left its leaf's slack meets
/// the resting set and then the moving set with a walk of the leaf against each tree, in place of
/// the library's general walk of two trees. With `room` given, the pairs its filter refuses on sight
/// (PhysicsWorld::RefusedOnSight) are turned away by the walk itself, without the pair cache's calls.
void RenewBox(btCollisionWorld& world, btDbvtBroadphase& broadphase, btCollisionObject* o,
              const PhysicsWorld* room = nullptr);
/// Off: every renewal leaves its pairs to the cache, as with no `room` (for tests).
void SetRenewalFiltersPairs(bool on);

}  // namespace engine
