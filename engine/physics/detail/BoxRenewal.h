#pragma once
// Renewing one object's broadphase box, as the library does it, with a cheaper search for the
// pairs the new box makes.
#include <btBulletCollisionCommon.h>

namespace engine {

/// What btCollisionWorld::updateSingleAabb(o) does, to the bit: the same box, the same tree, the
/// same pairs added in the same order and the same counts. A box that left its leaf's slack meets
/// the resting set and then the moving set with a walk of the leaf against each tree, in place of
/// the library's general walk of two trees.
void RenewBox(btCollisionWorld& world, btDbvtBroadphase& broadphase, btCollisionObject* o);

}  // namespace engine
