#pragma once
// Renewing one object's broadphase box, as the library does it, with a cheaper search for the
// pairs the new box makes.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

struct PhysicsWorld;

/// What btCollisionWorld::updateSingleAabb(o) does, to the bit: the same box, the same tree, the
/// same pairs added in the same order and the same counts. A box that left its leaf's slack meets
/// the resting set and then the moving set with a walk of the leaf against each tree, in place of
/// the library's general walk of two trees. With `room` given, the pairs its filter refuses on sight
/// (PhysicsWorld::RefusedOnSight) are turned away by the walk itself, without the pair cache's calls.
void RenewBox(btCollisionWorld& world, btDbvtBroadphase& broadphase, btCollisionObject* o,
              const PhysicsWorld* room = nullptr);
/// Off: a renewal whose search can no longer change the broadphase's clean-up walks both trees as
/// before the count stopped mattering, in place of testing the bodies it can make pairs with alone
/// (for tests).
void SetOpenPairSearch(bool on);
/// How many searches tested the open bodies alone, and how many of those walked after all (for tests).
void OpenPairSearches(uint64_t& tested, uint64_t& walked);
/// Off: every renewal leaves its pairs to the cache, as with no `room`, and asks the cache to add a
/// pair it already holds (for tests).
void SetRenewalFiltersPairs(bool on);

/// The library's broadphase with its box update for a leaf of the moving set done by the engine, to
/// the bit: the same tree (the leaf taken out and put back by the library's rules, the freed node
/// reused, the boxes above refitted as far as the library refits them), the same stage lists and
/// counts. Only while the search for new pairs is left to the caller (deferred, as RenewBox asks);
/// otherwise, and for a leaf of the resting set, the library's own.
struct RenewingBroadphase : btDbvtBroadphase {
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    uint64_t fixedMoves = 0;  // leaves a box update moved out of the resting set
};
/// The leaves of a room's open bodies (PhysicsWorld::OpenBodies) in the resting set (1) and the moving
/// set (0), listed again whenever a body comes or goes or turns kinematic or dynamic, a leaf joins or
/// leaves a tree, a collide moves leaves to the resting set or a box update moves one out of it.
struct OpenLeaves {
    uint64_t key[7] = {~uint64_t(0)};
    std::vector<btDbvtProxy*> bySet[2];
};

/// Off: every box update is the library's own (for tests).
void SetOwnLeafMoves(bool on);

}  // namespace engine
