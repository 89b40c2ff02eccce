#include "engine/physics/detail/BoxRenewal.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

bool filtersPairs = true;
bool ownMoves = true;
bool openSearch = true;
uint64_t openTested = 0, openWalked = 0;
bool restingCells = true;
uint64_t restingFiled = 0, restingWalked = 0;

// The box tests of btDbvt, four lanes at a time with the same operations the library does one lane at
// a time: the same bits. The fourth lanes are not part of the boxes and are never written.
inline __m128 Lo(const btDbvtVolume& v)
{
    return _mm_loadu_ps(&v.Mins().x());
}
inline __m128 Hi(const btDbvtVolume& v)
{
    return _mm_loadu_ps(&v.Maxs().x());
}
inline void Store3(btVector3& to, __m128 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(to.m_floats), v);
    _mm_store_ss(to.m_floats + 2, _mm_movehl_ps(v, v));
}
// Merge(a, b, r); true when r's box changed (NotEqual with what it was).
inline bool MergeInto(const btDbvtVolume& a, const btDbvtVolume& b, btDbvtVolume& r)
{
    const __m128 lo = _mm_min_ps(Lo(a), Lo(b));
    const __m128 hi = _mm_max_ps(Hi(a), Hi(b));
    const int changed = _mm_movemask_ps(_mm_or_ps(_mm_cmpneq_ps(lo, Lo(r)), _mm_cmpneq_ps(hi, Hi(r))));
    Store3(r.tMins(), lo);
    Store3(r.tMaxs(), hi);
    return (changed & 7) != 0;
}
// outer.Contain(inner).
inline bool Contains(const btDbvtVolume& outer, const btDbvtVolume& inner)
{
    const __m128 in = _mm_and_ps(_mm_cmple_ps(Lo(outer), Lo(inner)), _mm_cmpge_ps(Hi(outer), Hi(inner)));
    return (_mm_movemask_ps(in) & 7) == 7;
}

// btDbvt's removeleaf: the leaf's sibling takes its parent's place, the parent becomes the tree's one
// spare node (the spare before it is freed), and the boxes above are refitted up to the first that
// comes out the same. Returns that node, the root when the refit went all the way, or null when the
// leaf was the whole tree.
btDbvtNode* RemoveLeaf(btDbvt& tree, btDbvtNode* leaf)
{
    if (leaf == tree.m_root) {
        tree.m_root = nullptr;
        return nullptr;
    }
    btDbvtNode* parent = leaf->parent;
    btDbvtNode* prev = parent->parent;
    btDbvtNode* sibling = parent->childs[parent->childs[1] == leaf ? 0 : 1];
    if (!prev) {
        tree.m_root = sibling;
        sibling->parent = nullptr;
        btAlignedFree(tree.m_free);
        tree.m_free = parent;
        return tree.m_root;
    }
    prev->childs[prev->childs[1] == parent ? 1 : 0] = sibling;
    sibling->parent = prev;
    btAlignedFree(tree.m_free);
    tree.m_free = parent;
    while (prev) {
        if (!MergeInto(prev->childs[0]->volume, prev->childs[1]->volume, prev->volume)) break;
        prev = prev->parent;
    }
    return prev ? prev : tree.m_root;
}

// btDbvt's insertleaf: down from `root` to the nearer child at each node (btDbvt's Select: the first
// only when strictly nearer), the leaf paired with the leaf found there under a new node (the spare
// when there is one), and the boxes above grown until one already holds the new node's.
void InsertLeaf(btDbvt& tree, btDbvtNode* root, btDbvtNode* leaf)
{
    if (!tree.m_root) {
        tree.m_root = leaf;
        leaf->parent = nullptr;
        return;
    }
    const __m128 centre = _mm_add_ps(Lo(leaf->volume), Hi(leaf->volume));
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    while (root->isinternal()) {
        // btDbvt's Proximity of both children at once, with `centre` the leaf's mins plus maxs: lane 0
        // the first's, lane 1 the second's, each (|dx| + |dy|) + |dz| added in the library's order.
        const btDbvtVolume& v0 = root->childs[0]->volume;
        const btDbvtVolume& v1 = root->childs[1]->volume;
        const __m128 d0 = _mm_and_ps(_mm_sub_ps(centre, _mm_add_ps(Lo(v0), Hi(v0))), magnitude);
        const __m128 d1 = _mm_and_ps(_mm_sub_ps(centre, _mm_add_ps(Lo(v1), Hi(v1))), magnitude);
        const __m128 xy = _mm_unpacklo_ps(d0, d1);
        const __m128 sums = _mm_add_ps(_mm_add_ps(xy, _mm_movehl_ps(xy, xy)), _mm_unpackhi_ps(d0, d1));
        const float first = _mm_cvtss_f32(sums);
        const float second = _mm_cvtss_f32(_mm_shuffle_ps(sums, sums, 1));
        root = root->childs[first < second ? 0 : 1];
    }
    btDbvtNode* prev = root->parent;
    btDbvtNode* node = tree.m_free;
    if (node)
        tree.m_free = nullptr;
    else
        node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = prev;
    node->data = nullptr;
    node->childs[1] = nullptr;
    Merge(leaf->volume, root->volume, node->volume);
    if (!prev) {
        node->childs[0] = root;
        root->parent = node;
        node->childs[1] = leaf;
        leaf->parent = node;
        tree.m_root = node;
        return;
    }
    prev->childs[prev->childs[1] == root ? 1 : 0] = node;
    node->childs[0] = root;
    root->parent = node;
    node->childs[1] = leaf;
    leaf->parent = node;
    do {
        if (Contains(prev->volume, node->volume)) break;
        MergeInto(prev->childs[0]->volume, prev->childs[1]->volume, prev->volume);
        node = prev;
    } while ((prev = node->parent) != nullptr);
}

// btDbvt::update(leaf, volume).
void MoveLeaf(btDbvt& tree, btDbvtNode* leaf, const btDbvtVolume& volume)
{
    btDbvtNode* root = RemoveLeaf(tree, leaf);
    if (root) {
        if (tree.m_lkhd >= 0) {
            for (int i = 0; i < tree.m_lkhd && root->parent; ++i) root = root->parent;
        } else {
            root = tree.m_root;
        }
    }
    leaf->volume = volume;
    InsertLeaf(tree, root, leaf);
}

// The broadphase's stage lists.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list)
{
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list)
{
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// The library's box test (btDbvt's Intersect): apart when one box ends before the other begins on
// x, y or z. The fourth lanes are not part of the boxes.
inline bool Meet(const btDbvtAabbMm& node, __m128 lo, __m128 hi)
{
    const __m128 mi = _mm_loadu_ps(&node.Mins().x());
    const __m128 mx = _mm_loadu_ps(&node.Maxs().x());
    return (_mm_movemask_ps(_mm_or_ps(_mm_cmplt_ps(hi, mi), _mm_cmplt_ps(mx, lo))) & 7) == 0;
}

// Whether the broadphase's pair callback adds a pair for a leaf `other` that `self`'s box meets. With
// `still` (self's body, neither dynamic nor a trigger), a pair the room's filter refuses on sight is
// not: the cache would ask that filter first and add nothing. The broadphase's own cache, the hashed
// one, adds a pair it already holds as nothing, whatever its filter says: such a pair (a car's in a
// zone it stays in) is found without the filter.
inline bool Wanted(btDbvtBroadphase& bp, btBroadphaseProxy* other, btBroadphaseProxy* self, const PhysicsBody* still,
                   bool hashed)
{
    if (still) {
        // The filter also refuses a side that stands for no body.
        const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(other->m_clientObject));
        if (!body || PhysicsWorld::RefusedOnSight(body, still)) return false;
    }
    return !(hashed && bp.m_paircache->findPair(other, self));
}

// What the pair callback does with such a leaf: counts it and adds the pair (tree leaf first) when wanted.
inline void Met(btDbvtBroadphase& bp, btBroadphaseProxy* other, btBroadphaseProxy* self, const PhysicsBody* still,
                bool hashed)
{
    ++bp.m_newpairs;
    if (Wanted(bp, other, self, still, hashed)) bp.m_paircache->addOverlappingPair(other, self);
}

// btDbvt::collideTTpersistentStack(root, leaf) with the broadphase's pair callback: the nodes come
// off the stack in the same order (the second child before the first), and each leaf whose box meets
// `leaf`'s goes to Met.
void MeetLeaf(btDbvtBroadphase& bp, const btDbvtNode* root, const btDbvtNode* leaf, const PhysicsBody* still)
{
    if (!root) return;
    const __m128 lo = Lo(leaf->volume);
    const __m128 hi = Hi(leaf->volume);
    btBroadphaseProxy* self = static_cast<btBroadphaseProxy*>(leaf->data);
    const bool hashed = bp.m_releasepaircache && filtersPairs;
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
        Met(bp, static_cast<btBroadphaseProxy*>(n->data), self, still, hashed);
    }
}

// Whether a box's six bounds are numbers: a tree holds every leaf's box inside its parents' only then.
inline bool Ordered(const btDbvtVolume& v)
{
    return (_mm_movemask_ps(_mm_cmpord_ps(Lo(v), Hi(v))) & 7) == 7;
}

// MeetLeaf(bp, tree's root, leaf, still) where its count can no longer change the broadphase's clean-up
// and only `open` (the tree's leaves of the bodies `still` may not be refused on sight with) can make
// pairs. A parent's box holds its children's, so the walk meets exactly the leaves whose boxes meet
// `leaf`'s: those of `open` are tested alone, and the leaves of other bodies, which the walk would only
// count, are not visited. The pairs the walk would add in an order of its own (two or more new ones in
// this tree), and any box that is not all numbers, take the walk; false then.
bool MeetOpen(btDbvtBroadphase& bp, const btDbvtNode* leaf, const PhysicsBody* still,
              const std::vector<btDbvtProxy*>& open)
{
    const __m128 lo = Lo(leaf->volume);
    const __m128 hi = Hi(leaf->volume);
    btBroadphaseProxy* self = static_cast<btBroadphaseProxy*>(leaf->data);
    btBroadphaseProxy* added = nullptr;
    for (btDbvtProxy* proxy : open) {
        const btDbvtNode* n = proxy->leaf;
        if (n == leaf) continue;
        if (!Ordered(n->volume)) return false;
        if (!Meet(n->volume, lo, hi)) continue;
        // Counted as the walk counts it: the count stays at or above the number of pairs.
        ++bp.m_newpairs;
        if (!Wanted(bp, proxy, self, still, true)) continue;
        if (added) return false;
        added = proxy;
    }
    if (added) bp.m_paircache->addOverlappingPair(added, self);
    return true;
}

const OpenLeaves& OpenLeavesOf(const PhysicsWorld& room, const RenewingBroadphase& bp)
{
    OpenLeaves& cache = room.openLeaves;
    const uint64_t key[7] = {room.bodyEpoch,     PhysicsBody::kinematicFlips,     room.membersVersion,
                             uint64_t(bp.m_pid), uint64_t(bp.m_sets[0].m_leaves), uint64_t(bp.m_sets[1].m_leaves),
                             bp.fixedMoves};
    if (std::equal(key, key + 7, cache.key)) return cache;
    std::copy(key, key + 7, cache.key);
    cache.bySet[0].clear();
    cache.bySet[1].clear();
    for (PhysicsBody* b : room.OpenBodies()) {
        auto* proxy = static_cast<btDbvtProxy*>(b->object ? b->object->getBroadphaseHandle() : nullptr);
        if (proxy && proxy->leaf) cache.bySet[proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0].push_back(proxy);
    }
    return cache;
}

// The cell of a coordinate on a grid axis: never smaller for a larger coordinate, so a box that meets
// another covers a cell the other covers.
inline int CellOf(float v, float origin, float inv, int cells)
{
    const float f = (v - origin) * inv;
    if (!(f >= 0.0f)) return 0;
    if (f >= float(cells - 1)) return cells - 1;
    return int(f);
}

const RestingLeaves& RestingLeavesOf(const PhysicsWorld& room, const RenewingBroadphase& bp)
{
    RestingLeaves& cells = room.restingLeaves;
    const btDbvt& tree = bp.m_sets[1];
    const uint64_t key[5] = {room.bodyEpoch, PhysicsBody::kinematicFlips, room.membersVersion, uint64_t(tree.m_leaves),
                             bp.fixedMoves};
    if (std::equal(key, key + 5, cells.key)) return cells;
    std::copy(key, key + 5, cells.key);
    cells.usable = false;
    cells.entries.clear();
    cells.start.clear();
    cells.large.clear();
    thread_local std::vector<const btDbvtNode*> leaves, stack;
    leaves.clear();
    stack.clear();
    if (tree.m_root) stack.push_back(tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isinternal()) {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        } else if (!Ordered(n->volume)) {
            return cells;  // a parent's box need not hold such a leaf's: only the walk finds it
        } else {
            leaves.push_back(n);
        }
    }
    if (leaves.empty()) return cells;
    // Cells about the size of most leaves, so a leaf covers a few; a leaf many cells across is met by
    // every search instead.
    std::vector<float> spans;
    for (const btDbvtNode* n : leaves) {
        const btVector3 d = n->volume.Maxs() - n->volume.Mins();
        spans.push_back(std::max(d.x(), d.z()));
    }
    std::nth_element(spans.begin(), spans.begin() + spans.size() * 3 / 4, spans.end());
    float size = std::max(spans[spans.size() * 3 / 4], 1.0f);
    if (!std::isfinite(size)) return cells;
    auto entry = [](const btDbvtNode* n) {
        RestingLeaves::Entry e{};
        std::memcpy(e.lo, &n->volume.Mins().x(), 3 * sizeof(float));
        std::memcpy(e.hi, &n->volume.Maxs().x(), 3 * sizeof(float));
        e.node = n;
        const PhysicsBody* body = BodyOf(
            static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(n->data)->m_clientObject));
        e.open = body && (body->IsTrigger() || PhysicsWorld::IsDynamic(body));
        return e;
    };
    float lox = BT_LARGE_FLOAT, loz = BT_LARGE_FLOAT, hix = -BT_LARGE_FLOAT, hiz = -BT_LARGE_FLOAT;
    std::vector<const btDbvtNode*> filed;
    for (const btDbvtNode* n : leaves) {
        const btVector3 d = n->volume.Maxs() - n->volume.Mins();
        if (std::max(d.x(), d.z()) > 4.0f * size) {
            cells.large.push_back(entry(n));
            continue;
        }
        filed.push_back(n);
        lox = std::min(lox, n->volume.Mins().x());
        loz = std::min(loz, n->volume.Mins().z());
        hix = std::max(hix, n->volume.Maxs().x());
        hiz = std::max(hiz, n->volume.Maxs().z());
    }
    if (!filed.empty()) {
        constexpr float kMostCells = 256.0f;
        size = std::max({size, (hix - lox) / kMostCells, (hiz - loz) / kMostCells});
        if (!std::isfinite(size)) return cells;
        cells.x0 = lox;
        cells.z0 = loz;
        cells.inv = 1.0f / size;
        cells.nx = std::min(int((hix - lox) * cells.inv) + 1, int(kMostCells) + 1);
        cells.nz = std::min(int((hiz - loz) * cells.inv) + 1, int(kMostCells) + 1);
        // Counted first, then filed in place.
        cells.start.assign(size_t(cells.nx) * size_t(cells.nz) + 1, 0);
        auto span = [&](const btDbvtNode* n, int& ax, int& az, int& bx, int& bz) {
            ax = CellOf(n->volume.Mins().x(), cells.x0, cells.inv, cells.nx);
            az = CellOf(n->volume.Mins().z(), cells.z0, cells.inv, cells.nz);
            bx = CellOf(n->volume.Maxs().x(), cells.x0, cells.inv, cells.nx);
            bz = CellOf(n->volume.Maxs().z(), cells.z0, cells.inv, cells.nz);
        };
        for (const btDbvtNode* n : filed) {
            int ax, az, bx, bz;
            span(n, ax, az, bx, bz);
            for (int z = az; z <= bz; ++z)
                for (int x = ax; x <= bx; ++x) ++cells.start[size_t(z) * size_t(cells.nx) + size_t(x) + 1];
        }
        for (size_t c = 1; c < cells.start.size(); ++c) cells.start[c] += cells.start[c - 1];
        cells.entries.resize(cells.start.back());
        std::vector<uint32_t> at(cells.start.begin(), cells.start.end() - 1);
        for (const btDbvtNode* n : filed) {
            int ax, az, bx, bz;
            span(n, ax, az, bx, bz);
            RestingLeaves::Entry e = entry(n);
            e.cx = ax;
            e.cz = az;
            for (int z = az; z <= bz; ++z)
                for (int x = ax; x <= bx; ++x) cells.entries[at[size_t(z) * size_t(cells.nx) + size_t(x)]++] = e;
        }
    }
    cells.usable = true;
    return cells;
}

// MeetLeaf(bp, resting set's root, leaf, still) through the filed leaves: a parent's box holds its
// children's, so the walk meets exactly the leaves whose boxes meet `leaf`'s; it counts each and adds
// the pairs that are wanted. A search that would add two or more pairs (in an order of the walk's
// own) is left to the walk, untouched: false then.
bool MeetResting(btDbvtBroadphase& bp, const btDbvtNode* leaf, const PhysicsBody* still, const RestingLeaves& cells)
{
    const __m128 lo = Lo(leaf->volume);
    const __m128 hi = Hi(leaf->volume);
    btBroadphaseProxy* self = static_cast<btBroadphaseProxy*>(leaf->data);
    const bool hashed = bp.m_releasepaircache && filtersPairs;
    int met = 0;
    btBroadphaseProxy* added = nullptr;
    // As Met, where a leaf that is not open is only counted: the filter refuses its pair on sight.
    auto meet = [&](const RestingLeaves::Entry& e) {
        const bool apart =
            _mm_movemask_ps(_mm_or_ps(_mm_cmplt_ps(hi, _mm_loadu_ps(e.lo)), _mm_cmplt_ps(_mm_loadu_ps(e.hi), lo))) & 7;
        if (apart || e.node == leaf) return true;
        ++met;
        if (!e.open) return true;
        btBroadphaseProxy* other = static_cast<btBroadphaseProxy*>(e.node->data);
        if (!Wanted(bp, other, self, still, hashed)) return true;
        if (added) return false;
        added = other;
        return true;
    };
    for (const RestingLeaves::Entry& e : cells.large)
        if (!meet(e)) return false;
    if (cells.nx > 0) {
        const btDbvtVolume& v = leaf->volume;
        const int ax = CellOf(v.Mins().x(), cells.x0, cells.inv, cells.nx);
        const int az = CellOf(v.Mins().z(), cells.z0, cells.inv, cells.nz);
        const int bx = CellOf(v.Maxs().x(), cells.x0, cells.inv, cells.nx);
        const int bz = CellOf(v.Maxs().z(), cells.z0, cells.inv, cells.nz);
        for (int z = az; z <= bz; ++z)
            for (int x = ax; x <= bx; ++x) {
                const size_t c = size_t(z) * size_t(cells.nx) + size_t(x);
                for (uint32_t e = cells.start[c]; e < cells.start[c + 1]; ++e) {
                    const RestingLeaves::Entry& entry = cells.entries[e];
                    // A leaf over several of these cells is met in the first of them alone.
                    if (entry.cx < ax ? x != ax : x != entry.cx) continue;
                    if (entry.cz < az ? z != az : z != entry.cz) continue;
                    if (!meet(entry)) return false;
                }
            }
    }
    bp.m_newpairs += met;
    if (added) bp.m_paircache->addOverlappingPair(added, self);
    return true;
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
    // The clean-up looks at min(pairs, max(count, a tenth of pairs)) pairs: once the count of leaves
    // met since the last one reaches the number of pairs, it stays there (each pair added is counted,
    // removals only lower the number), and the clean-up looks at every pair whatever the count.
    const bool own = still && &bp == room->broadphase.get() && Ordered(leaf->volume);
    // The resting set holds the scenery and the zones, which stay where they are: filed by cells once.
    auto meetResting = [&] {
        if (own && restingCells && bp.m_sets[1].m_root) {
            const RestingLeaves& cells = RestingLeavesOf(*room, *room->broadphase);
            if (cells.usable) {
                ++restingFiled;
                if (MeetResting(bp, leaf, still, cells)) return;
                ++restingWalked;
            }
        }
        MeetLeaf(bp, bp.m_sets[1].m_root, leaf, still);
    };
    if (own && openSearch && bp.m_releasepaircache && bp.m_newpairs >= bp.m_paircache->getNumOverlappingPairs()) {
        const OpenLeaves& open = OpenLeavesOf(*room, *room->broadphase);
        // Testing the open leaves one by one beats the walk only while they are few.
        constexpr size_t kFew = 8;
        for (int set : {1, 0}) {
            const bool alone = open.bySet[set].size() <= kFew;
            if (alone) ++openTested;
            if (alone && MeetOpen(bp, leaf, still, open.bySet[set])) continue;
            if (alone) ++openWalked;
            if (set == 1)
                meetResting();
            else
                MeetLeaf(bp, bp.m_sets[0].m_root, leaf, still);
        }
        return;
    }
    meetResting();
    MeetLeaf(bp, bp.m_sets[0].m_root, leaf, still);
}

void SetRestingLeafCells(bool on)
{
    restingCells = on;
}

void RestingLeafSearches(uint64_t& filed, uint64_t& walked)
{
    filed = restingFiled;
    walked = restingWalked;
}

void SetOpenPairSearch(bool on)
{
    openSearch = on;
}

void OpenPairSearches(uint64_t& tested, uint64_t& walked)
{
    tested = openTested;
    walked = openWalked;
}

void SetRenewalFiltersPairs(bool on)
{
    filtersPairs = on;
}

void RenewingBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher)
{
    btDbvtProxy* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!ownMoves || !m_deferedcollide || proxy->stage == STAGECOUNT) {
        const bool resting = proxy->stage == STAGECOUNT;
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        if (resting && proxy->stage != STAGECOUNT) ++fixedMoves;
        return;
    }
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool moved = false;
    ++m_updates_call;
    if (Intersect(proxy->leaf->volume, aabb)) {
        // Within reach of its old box: left alone while inside it, else fattened by the margin (and the
        // prediction, none by default) before it is put back.
        if (!proxy->leaf->volume.Contain(aabb)) {
            const btVector3 delta = aabbMin - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            if (delta[0] < 0) velocity[0] = -velocity[0];
            if (delta[1] < 0) velocity[1] = -velocity[1];
            if (delta[2] < 0) velocity[2] = -velocity[2];
            aabb.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
            aabb.SignedExpand(velocity);
            MoveLeaf(m_sets[0], proxy->leaf, aabb);
            ++m_updates_done;
            moved = true;
        }
    } else {
        // Teleported: put back at its exact box.
        MoveLeaf(m_sets[0], proxy->leaf, aabb);
        ++m_updates_done;
        moved = true;
    }
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    if (moved) m_needcleanup = true;
}

void SetOwnLeafMoves(bool on)
{
    ownMoves = on;
}

}  // namespace engine
