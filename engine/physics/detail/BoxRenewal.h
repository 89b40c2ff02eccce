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

/// The resting set's leaves filed by cells of the ground plan (x and z), listed again whenever a leaf
/// joins or leaves that set: a renewed box neither dynamic nor a trigger meets the leaves near it
/// without walking the tree.
struct RestingLeaves {
    struct Entry {
        float lo[4], hi[4];  // the leaf's box as its node holds it; the fourth lanes are not part of it
        const btDbvtNode* node;
        int cx, cz;  // the leaf's first cell on each axis
        bool open;   // a trigger's or a dynamic body's: the others make no pair with such a box
    };
    uint64_t key[5] = {~uint64_t(0)};
    bool usable = false;
    float x0 = 0, z0 = 0, inv = 0;  // the grid's corner and one over its cell size
    int nx = 0, nz = 0;
    std::vector<uint32_t> start;  // cell c's entries are entries[start[c]] up to entries[start[c + 1]]
    std::vector<Entry> entries;   // each leaf in every cell its box covers
    std::vector<Entry> large;     // leaves over too many cells, met by every search
};
/// Off: a renewed box walks the resting set in place of meeting the leaves filed near it (for tests).
void SetRestingLeafCells(bool on);
/// How many searches met the filed leaves, and how many of those walked after all (for tests).
void RestingLeafSearches(uint64_t& filed, uint64_t& walked);

/// Off: every box update is the library's own (for tests).
void SetOwnLeafMoves(bool on);

}  // namespace engine
