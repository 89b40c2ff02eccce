#include "engine/physics/detail/BoxRenewal.h"

#include <immintrin.h>

#include <vector>

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

bool filtersPairs = true;

// The library's box test (btDbvt's Intersect): apart when one box ends before the other begins on
// x, y or z. The fourth lanes are not part of the boxes.
inline bool Meet(const btDbvtAabbMm& node, __m128 lo, __m128 hi)
{
    const __m128 mi = _mm_loadu_ps(&node.Mins().x());
    const __m128 mx = _mm_loadu_ps(&node.Maxs().x());
    return (_mm_movemask_ps(_mm_or_ps(_mm_cmplt_ps(hi, mi), _mm_cmplt_ps(mx, lo))) & 7) == 0;
}

// btDbvt::collideTTpersistentStack(root, leaf) with the broadphase's pair callback: the nodes come
// off the stack in the same order (the second child before the first), each leaf meeting `leaf`'s
// box adds its pair (tree leaf first) and counts it as the callback does. With `still` (the leaf's
// body, neither dynamic nor a trigger), a pair the room's filter refuses on sight is only counted:
// the cache would ask that filter first and add nothing.
void MeetLeaf(btDbvtBroadphase& bp, const btDbvtNode* root, const btDbvtNode* leaf, const PhysicsBody* still)
{
    if (!root) return;
    const __m128 lo = _mm_loadu_ps(&leaf->volume.Mins().x());
    const __m128 hi = _mm_loadu_ps(&leaf->volume.Maxs().x());
    btBroadphaseProxy* self = static_cast<btBroadphaseProxy*>(leaf->data);
    btOverlappingPairCache* cache = bp.m_paircache;
    // A node taken off puts at most two back: the stack never holds more than the tree is deep plus
    // one, and a tree of n leaves is at most n - 1 deep.
    thread_local std::vector<const btDbvtNode*> store;
    const int leaves = bp.m_sets[0].m_leaves > bp.m_sets[1].m_leaves ? bp.m_sets[0].m_leaves : bp.m_sets[1].m_leaves;
    if (store.size() < size_t(leaves) + 2) store.resize(size_t(leaves) + 2);
    const btDbvtNode** stack = store.data();
    // Nodes are tested as they are put on the stack rather than as they come off: the same nodes
    // come off in the same order, and those that fail cost no trip through the stack.
    auto passes = [&](const btDbvtNode* n) { return n != leaf && Meet(n->volume, lo, hi); };
    if (!passes(root)) return;
    size_t top = 0;
    stack[top++] = root;
    while (top > 0) {
        const btDbvtNode* n = stack[--top];
        if (n->isinternal()) {
            const btDbvtNode* first = n->childs[0];
            const btDbvtNode* second = n->childs[1];
            const bool a = passes(first), b = passes(second);
            if (a) stack[top++] = first;
            if (b) stack[top++] = second;
            continue;
        }
        btBroadphaseProxy* other = static_cast<btBroadphaseProxy*>(n->data);
        ++bp.m_newpairs;
        if (still) {
            // The filter also refuses a side that stands for no body.
            const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(other->m_clientObject));
            if (!body || PhysicsWorld::RefusedOnSight(body, still)) continue;
        }
        cache->addOverlappingPair(other, self);
    }
}

}  // namespace

void RenewBox(btCollisionWorld& world, btDbvtBroadphase& bp, btCollisionObject* o, const PhysicsWorld* room)
{
    // The library places the box and, when the leaf moved in the tree, marks the tree for cleaning
    // and walks for new pairs at once unless told to leave that to the step. Told so here, the mark
    // shows whether the walk was due; the flags are put back as they were.
    const bool deferred = bp.m_deferedcollide;
    const bool cleanup = bp.m_needcleanup;
    bp.m_deferedcollide = true;
    bp.m_needcleanup = false;
    world.updateSingleAabb(o);
    const bool moved = bp.m_needcleanup;
    bp.m_deferedcollide = deferred;
    bp.m_needcleanup = cleanup || moved;
    if (!moved || deferred) return;
    const btDbvtNode* leaf = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf;
    // Only a box neither dynamic nor a trigger has many pairs refused on sight (a kinematic car's,
    // against the road and the other cars); they are refused here only while the room's filter is
    // the one the cache asks.
    const PhysicsBody* still = room && filtersPairs && o->isStaticOrKinematicObject() ? BodyOf(o) : nullptr;
    if (still && (PhysicsWorld::IsDynamic(still) || still->IsTrigger() ||
                  bp.m_paircache->getOverlapFilterCallback() != &room->filter))
        still = nullptr;
    MeetLeaf(bp, bp.m_sets[1].m_root, leaf, still);
    MeetLeaf(bp, bp.m_sets[0].m_root, leaf, still);
}

void SetRenewalFiltersPairs(bool on)
{
    filtersPairs = on;
}

}  // namespace engine
