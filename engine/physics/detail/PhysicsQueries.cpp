#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerStamp.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

// Which of the colliders of a hit object was hit: compounds report the child index.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info)
{
    return info ? info->m_triangleIndex : -1;
}

// Exact ray tests in a shape's own frame. `o` is the origin and `d` the unit direction there; a
// hit gives the distance and the outward normal. A ray starting inside a shape misses it.
// Inline in each of RayExact's forms, as when there was one.
__attribute__((always_inline)) inline bool RayBox(const btVector3& h, const btVector3& o, const btVector3& d,
                                                  btScalar& t, btVector3& n)
{
    btScalar tNear = -BT_LARGE_FLOAT, tFar = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        btScalar s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        tFar = std::min(tFar, t2);
    }
    if (axis < 0 || tNear > tFar || tNear < 0) return false;
    t = tNear;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

bool RaySphere(const btVector3& center, btScalar r, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n)
{
    btVector3 oc = o - center;
    btScalar b = oc.dot(d), c = oc.length2() - r * r;
    if (c <= 0) return false;
    btScalar disc = b * b - c;
    if (disc < 0) return false;
    btScalar hit = -b - std::sqrt(disc);
    if (hit < 0) return false;
    t = hit;
    n = (o + d * hit - center) / r;
    return true;
}

bool RayCapsule(const btCapsuleShape& cap, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n)
{
    int up = cap.getUpAxis();
    btScalar r = cap.getRadius(), half = cap.getHalfHeight();
    btScalar along = std::clamp(o[up], -half, half);
    btVector3 nearest(0, 0, 0);
    nearest[up] = along;
    if ((o - nearest).length2() <= r * r) return false;
    bool found = false;
    btScalar best = BT_LARGE_FLOAT;
    btVector3 oc = o, dc = d;
    oc[up] = 0;
    dc[up] = 0;
    btScalar a = dc.length2();
    if (a > btScalar(1e-12)) {
        btScalar b = oc.dot(dc), c = oc.length2() - r * r;
        btScalar disc = b * b - a * c;
        if (disc >= 0) {
            btScalar hit = (-b - std::sqrt(disc)) / a;
            if (hit >= 0 && std::fabs(o[up] + d[up] * hit) <= half) {
                best = hit;
                n = (oc + dc * hit) / r;
                found = true;
            }
        }
    }
    for (btScalar side : {btScalar(-1), btScalar(1)}) {
        btVector3 c(0, 0, 0);
        c[up] = side * half;
        btScalar hit;
        btVector3 hn;
        if (RaySphere(c, r, o, d, hit, hn) && hit < best) {
            best = hit;
            n = hn;
            found = true;
        }
    }
    if (found) t = best;
    return found;
}

bool RayHull(const btConvexHullShape& hull, const btVector3& o, const btVector3& d, btScalar& t, btVector3& n)
{
    const btConvexPolyhedron* poly = hull.getConvexPolyhedron();
    if (!poly || poly->m_faces.size() == 0) return false;
    btScalar margin = hull.getMargin();
    btScalar tEnter = -BT_LARGE_FLOAT, tLeave = BT_LARGE_FLOAT;
    bool inside = true;
    btVector3 enterNormal(0, 1, 0);
    for (int i = 0; i < poly->m_faces.size(); ++i) {
        const btFace& f = poly->m_faces[i];
        btVector3 pn(f.m_plane[0], f.m_plane[1], f.m_plane[2]);
        btScalar dist = pn.dot(o) + f.m_plane[3] - margin;
        btScalar denom = pn.dot(d);
        if (dist > 0) inside = false;
        if (std::fabs(denom) < btScalar(1e-12)) {
            if (dist > 0) return false;
            continue;
        }
        btScalar at = -dist / denom;
        if (denom < 0) {
            if (at > tEnter) {
                tEnter = at;
                enterNormal = pn;
            }
        } else {
            tLeave = std::min(tLeave, at);
        }
    }
    if (inside || tEnter > tLeave || tEnter < 0) return false;
    t = tEnter;
    n = enterNormal;
    return true;
}

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::QueryContext* q = nullptr;
    btVector3 direction{0, 0, 0};
    bool rejectSeparating = false;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return q->BodyPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        Collider* c = q->Accept(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (rejectSeparating && n.dot(direction) >= btScalar(-1e-4)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        normal = n;
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

struct ContactCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::QueryContext* q = nullptr;
    const btCollisionObject* self = nullptr;
    std::vector<PhysicsPenetration> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return q->BodyPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = q->Accept(other, selfFirst ? index1 : index0);
        if (!c || cp.getDistance() > 0) return 0;
        // The normal points from the second object towards the first.
        btVector3 n = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        float depth = float(-cp.getDistance());
        for (auto& e : found)
            if (e.collider == c) {
                if (depth > e.depth) {
                    e.depth = depth;
                    e.normal = FromBt(n);
                }
                return 0;
            }
        found.push_back({c, FromBt(n), depth});
        return 0;
    }
};

}  // namespace

PhysicsWorld::QueryContext PhysicsWorld::MakeContext(const PhysicsQueryFilter& f) const
{
    QueryContext q;
    q.impl = this;
    q.layerMask = f.layerMask;
    q.hitTriggers = f.triggers == QueryTriggerInteraction::Collide ||
                    (f.triggers == QueryTriggerInteraction::UseGlobal && owner->queriesHitTriggers_);
    q.ignoreBody = f.ignoreBody;
    q.ignoreObject = f.ignoreObject;
    q.matrixLayer = f.matrixLayer >= 0 && f.matrixLayer < 32 ? f.matrixLayer : -1;
    return q;
}

namespace {

// True when a ray from `o` along `d` (in the box's frame) starts outside the box on an axis and does
// not move towards it there: both of that axis's distances in RayBox are then negative (or the ray
// stays outside that axis's slab), so RayBox misses. A car's bumper ray leaving its own box ends here.
inline bool LeavesBox(const btVector3& h, const btVector3& o, const btVector3& d)
{
    const __m128 ho = _mm_loadu_ps(h.m_floats), oo = _mm_loadu_ps(o.m_floats), dd = _mm_loadu_ps(d.m_floats);
    const __m128 zero = _mm_setzero_ps();
    const __m128 above = _mm_and_ps(_mm_cmpgt_ps(oo, ho), _mm_cmpge_ps(dd, zero));
    const __m128 below = _mm_and_ps(_mm_cmplt_ps(oo, _mm_sub_ps(zero, ho)), _mm_cmple_ps(dd, zero));
    return (_mm_movemask_ps(_mm_or_ps(above, below)) & 7) != 0;
}

bool boxCheapMisses = true;

// basis.transpose() * v without building the transposed matrix: each part is the dot of a basis
// column with v, summed in the same order, so the same to the bit.
inline btVector3 IntoFrame(const btMatrix3x3& basis, const btVector3& v)
{
    return btVector3(basis.tdotx(v), basis.tdoty(v), basis.tdotz(v));
}

// A box's half extents with its margin: what a ray meets.
inline btVector3 RayHalfExtents(const btBoxShape& box)
{
    const btScalar margin = box.getMarginNV();
    return box.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
}

// Whether `o`, in a box's own frame, lies strictly inside its half extents `h`: a ray starting there
// misses the box (each axis it moves along gives one negative distance in RayBox).
inline bool StrictlyInside(const btVector3& h, const btVector3& o)
{
    return std::fabs(o.x()) < h.x() && std::fabs(o.y()) < h.y() && std::fabs(o.z()) < h.z();
}

// Whether a ray from `from` starts strictly inside a box placed at `world`, which it then misses.
inline bool StartsWithin(const btBoxShape& box, const btTransform& world, const btVector3& from)
{
    return StrictlyInside(RayHalfExtents(box), IntoFrame(world.getBasis(), from - world.getOrigin()));
}

// The exact test of a ray against one shape (not a compound) placed at `world`, for collider `c`.
// `gate` is asked before the shape's own test; with `kCheapMisses` a box asks it only when the ray can
// still meet the box, so a gate that only filters (a slab test) leaves every outcome as it is.
template <bool kCheapMisses, typename Gate>
void RayExact(const btCollisionShape* shape, const btTransform& world, Collider* c, const btVector3& from,
              const btVector3& dir, PhysicsWorld::RaySink& sink, Gate&& gate)
{
    btVector3 o = IntoFrame(world.getBasis(), from - world.getOrigin());
    btVector3 d;
    btScalar t = 0;
    btVector3 n(0, 0, 0);
    bool hit = false;
    const int type = shape->getShapeType();
    if ((!kCheapMisses || type != BOX_SHAPE_PROXYTYPE) && !gate()) return;
    switch (type) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = RayHalfExtents(*static_cast<const btBoxShape*>(shape));
            // A car's bumper ray in its own box ends here.
            if (StrictlyInside(h, o)) return;
            d = IntoFrame(world.getBasis(), dir);
            if (kCheapMisses && ((boxCheapMisses && LeavesBox(h, o, d)) || !gate())) return;
            hit = RayBox(h, o, d, t, n);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            d = IntoFrame(world.getBasis(), dir);
            hit = RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), o, d, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            d = IntoFrame(world.getBasis(), dir);
            hit = RayCapsule(*static_cast<const btCapsuleShape*>(shape), o, d, t, n);
            break;
        case CONVEX_HULL_SHAPE_PROXYTYPE:
            d = IntoFrame(world.getBasis(), dir);
            hit = RayHull(*static_cast<const btConvexHullShape*>(shape), o, d, t, n);
            break;
        default:
            return;
    }
    if (!hit || t > sink.limit) return;
    sink.Add(c, t, world.getBasis() * n);
}

}  // namespace

void PhysicsWorld::RayShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& world,
                            int child, const QueryContext& q, const btVector3& from, const btVector3& dir,
                            RaySink& sink) const
{
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            RayShape(obj, compound->getChildShape(i), world * compound->getChildTransform(i), i, q, from, dir, sink);
        return;
    }
    // The query's filters are cheaper than the exact test.
    Collider* c = q.Accept(obj, child);
    if (!c) return;
    RayExact<false>(shape, world, c, from, dir, sink, [] { return true; });
}

bool PhysicsWorld::CastOf(Vector3 dir, float maxDistance, Vector3& unitDir, float& length)
{
    float len = dir.Magnitude();
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    unitDir = dir / len;
    length = std::min(maxDistance, kFarCast);
    return true;
}

namespace {

// Whether a node's box touches lo..hi: apart when it starts above hi or ends below lo on x, y or z
// (a comparison with NaN is false either way). The fourth lanes are not part of the boxes.
struct Box4 {
    __m128 lo, hi;
    Box4(const btVector3& l, const btVector3& h) : lo(_mm_loadu_ps(&l.x())), hi(_mm_loadu_ps(&h.x())) {}
};

inline bool Touches(const btVector3& lo, const btVector3& hi, const Box4& box)
{
    const __m128 mins = _mm_loadu_ps(&lo.x());
    const __m128 maxs = _mm_loadu_ps(&hi.x());
    return (_mm_movemask_ps(_mm_or_ps(_mm_cmpgt_ps(mins, box.hi), _mm_cmplt_ps(maxs, box.lo))) & 7) == 0;
}

inline bool Touches(const btDbvtNode* n, const Box4& box)
{
    return Touches(n->volume.Mins(), n->volume.Maxs(), box);
}

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi)
{
    return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() && hi.x() <= outerHi.x() &&
           hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

// Calls `leaf` for every leaf whose box and whose ancestors' boxes touch lo..hi, depth first, the
// moving set before the resting one: the order of the broadphase's own ray walk.
template <typename Leaf>
void WalkLeaves(const btDbvtBroadphase& broadphase, const btVector3& boxLo, const btVector3& boxHi, Leaf&& leaf)
{
    // A copy no call can reach, so that it stays in registers across the leaves' calls.
    const Box4 box(boxLo, boxHi);
    // Each node taken off the stack puts at most two back, so it never holds more than the tree is
    // deep plus one, and a tree of n leaves is at most n - 1 deep: sized once, it needs no checks.
    thread_local std::vector<const btDbvtNode*> stackStore;
    for (const btDbvt& set : broadphase.m_sets) {
        if (!set.m_root || !Touches(set.m_root, box)) continue;
        if (stackStore.size() < size_t(set.m_leaves) + 2) stackStore.resize(size_t(set.m_leaves) + 2);
        const btDbvtNode** stack = stackStore.data();
        size_t top = 0;
        stack[top++] = set.m_root;
        while (top > 0) {
            const btDbvtNode* node = stack[--top];
            if (node->isinternal()) {
                // Both children are tested together, so their memory is fetched side by side.
                const btDbvtNode* first = node->childs[0];
                const btDbvtNode* second = node->childs[1];
                bool a = Touches(first, box), b = Touches(second, box);
                if (a) stack[top++] = first;
                if (b) stack[top++] = second;
                continue;
            }
            leaf(node);
        }
    }
}

}  // namespace

namespace {
bool rayFiling = true;
}  // namespace

// The broadphase's leaves filed by the cells of a grid over x and z. A node's box holds its
// children's, so a ray's walk reaches exactly the leaves whose own boxes touch the ray's. Each leaf is
// filed under the cells its box covers grown by kReach towards -x and -z, so a box no wider than
// kReach touches only leaves filed under the cell of its low corner. The filing outlives the tree it
// was made for: while no object joined or left the world, a new tree (a step, a renewed box) only
// moves the leaves whose boxes changed. Its cells keep no walk order, which matters only when two
// leaves give a ray the same nearest distance (the later in walk order wins): such a ray walks the
// tree instead.
struct RayIndex {
    uint64_t version = 0;  // treeVersion the boxes were last taken on; 0 for none
    uint64_t members = 0;  // membersVersion the leaves were gathered on; 0 for none
    bool usable = false;   // false when a leaf's box holds a NaN, which no cell can file
    uint64_t countedVersion = 0;
    int countedRays = 0;  // rays cast on countedVersion so far
    int lastRays = 0;     // rays cast on the last tree that had any before countedVersion
    struct Leaf {
        btVector3 lo, hi;  // the node's box when last looked at
        const btDbvtProxy* proxy;
        const btDbvtNode* node;
        int span[4];  // cells filed under: x from span[0] to span[1], z from span[2] to span[3]
        bool wide;    // in `everywhere` instead
    };
    // What a ray reads first of each filed leaf: which one, and its layer bit.
    struct Entry {
        uint32_t leaf;
        uint32_t bits;
    };
    std::vector<Leaf> leaves;
    float originX = 0, originZ = 0, scaleX = 0, scaleZ = 0;
    int cells = 1;                          // per side
    std::vector<std::vector<Entry>> filed;  // per cell
    std::vector<Entry> everywhere;          // leaves too wide to file
    // Every layer bit of a cell's entries (of `everywhere`'s), or more: a leaf taken out leaves its
    // bit until the layers are taken again. A ray none of whose layers is there skips the list.
    std::vector<uint32_t> cellBits;
    uint32_t everywhereBits = 0;
    uint64_t layersAt = 0;  // LayerStamp::Now() when the bits were worked out
    std::vector<const btDbvtNode*> stack;

    // Building costs about as much as two thirds as many walks as there are leaves: an index is built
    // once that many rays met one tree, or at the first ray on a tree when the last tree met as many.
    static constexpr int kFewestRays = 8;
    static int RaysToBuild(const btDbvtBroadphase& broadphase)
    {
        return std::max(kFewestRays, (broadphase.m_sets[0].m_leaves + broadphase.m_sets[1].m_leaves) * 2 / 3);
    }
    // The widest ray box (on x and on z) the index serves: a traffic car's bumper ray and more.
    static constexpr float kReach = 1.25f;
    // A leaf covering more cells than this is tested by every ray instead.
    static constexpr int kWidestFiled = 32;

    // Monotonic in v, so boxes that touch on an axis share a cell there.
    static int Cell(float v, float origin, float scale, int cells)
    {
        float f = (v - origin) * scale;
        f = f < 0.0f ? 0.0f : f;
        f = f > float(cells - 1) ? float(cells - 1) : f;
        return int(f);
    }

    // A ray takes a non-compound leaf's collider only on that collider's layer (QueryContext::Accept):
    // the bit says which. Which collider a leaf holds changes only with a rebuild of its body, which
    // takes it out of the world and puts it back (a new membersVersion).
    static uint32_t LayerBits(const btDbvtProxy* proxy)
    {
        const btCollisionObject* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!obj || obj->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) return ~0u;
        const PhysicsBody* b = BodyOf(obj);
        const Collider* c = b ? b->ColliderAt(-1) : nullptr;
        if (!c) return ~0u;
        const int layer = c->GetGameObject()->GetLayer();
        return layer >= 0 && layer < 32 ? 1u << layer : ~0u;
    }
    void TakeLayers()
    {
        for (size_t c = 0; c < filed.size(); ++c) {
            uint32_t all = 0;
            for (Entry& e : filed[c]) all |= e.bits = LayerBits(leaves[e.leaf].proxy);
            cellBits[c] = all;
        }
        everywhereBits = 0;
        for (Entry& e : everywhere) everywhereBits |= e.bits = LayerBits(leaves[e.leaf].proxy);
        layersAt = LayerStamp::Now();
    }

    static bool HasNaN(const btDbvtNode* node)
    {
        const __m128 lo = _mm_loadu_ps(&node->volume.Mins().x());
        const __m128 hi = _mm_loadu_ps(&node->volume.Maxs().x());
        return (_mm_movemask_ps(_mm_cmpunord_ps(lo, hi)) & 7) != 0;
    }
    // The cells a box lo..hi is filed under; true when they are too many (the box goes in `everywhere`).
    bool SpanOf(const btVector3& lo, const btVector3& hi, int span[4]) const
    {
        span[0] = Cell(lo.x() - kReach, originX, scaleX, cells);
        span[1] = Cell(hi.x(), originX, scaleX, cells);
        span[2] = Cell(lo.z() - kReach, originZ, scaleZ, cells);
        span[3] = Cell(hi.z(), originZ, scaleZ, cells);
        return (span[1] - span[0] + 1) * (span[3] - span[2] + 1) > kWidestFiled;
    }
    void File(uint32_t i, uint32_t bits)
    {
        const Leaf& l = leaves[i];
        if (l.wide) {
            everywhere.push_back({i, bits});
            everywhereBits |= bits;
            return;
        }
        for (int z = l.span[2]; z <= l.span[3]; ++z)
            for (int x = l.span[0]; x <= l.span[1]; ++x) {
                const size_t c = size_t(z) * size_t(cells) + size_t(x);
                filed[c].push_back({i, bits});
                cellBits[c] |= bits;
            }
    }
    static uint32_t Unfile(std::vector<Entry>& list, uint32_t i)
    {
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].leaf == i) {
                const uint32_t bits = list[k].bits;
                list[k] = list.back();
                list.pop_back();
                return bits;
            }
        return ~0u;
    }
    uint32_t Unfile(uint32_t i)
    {
        const Leaf& l = leaves[i];
        if (l.wide) return Unfile(everywhere, i);
        uint32_t bits = ~0u;
        for (int z = l.span[2]; z <= l.span[3]; ++z)
            for (int x = l.span[0]; x <= l.span[1]; ++x) bits = Unfile(filed[size_t(z) * size_t(cells) + size_t(x)], i);
        return bits;
    }

    void Build(const btDbvtBroadphase& broadphase, uint64_t treeVersion, uint64_t membersVersion)
    {
        version = treeVersion;
        members = membersVersion;
        usable = false;
        leaves.clear();
        __m128 nan = _mm_setzero_ps();
        __m128 lowest = _mm_set1_ps(BT_LARGE_FLOAT), highest = _mm_set1_ps(-BT_LARGE_FLOAT);
        const __m128 half = _mm_set1_ps(0.5f);
        for (const btDbvt& set : broadphase.m_sets) {
            if (!set.m_root) continue;
            // Deep as the tree plus one at most, as in WalkLeaves.
            if (stack.size() < size_t(set.m_leaves) + 2) stack.resize(size_t(set.m_leaves) + 2);
            const btDbvtNode** nodes = stack.data();
            size_t top = 0;
            nodes[top++] = set.m_root;
            while (top > 0) {
                const btDbvtNode* node = nodes[--top];
                if (node->isinternal()) {
                    nodes[top++] = node->childs[0];
                    nodes[top++] = node->childs[1];
                    continue;
                }
                Leaf& l = leaves.emplace_back();
                l.lo = node->volume.Mins();
                l.hi = node->volume.Maxs();
                l.proxy = static_cast<const btDbvtProxy*>(node->data);
                l.node = node;
                const __m128 lo = _mm_loadu_ps(&node->volume.Mins().x());
                const __m128 hi = _mm_loadu_ps(&node->volume.Maxs().x());
                nan = _mm_or_ps(nan, _mm_cmpunord_ps(lo, hi));
                // The grid spans the leaves' centres (an infinite one leaves them as they are).
                const __m128 centre = _mm_add_ps(_mm_mul_ps(lo, half), _mm_mul_ps(hi, half));
                lowest = _mm_min_ps(centre, lowest);
                highest = _mm_max_ps(centre, highest);
            }
        }
        if ((_mm_movemask_ps(nan) & 7) != 0 || leaves.empty() || leaves.size() >= (size_t(1) << 31)) return;
        alignas(16) float lo[4], hi[4];
        _mm_store_ps(lo, lowest);
        _mm_store_ps(hi, highest);
        if (!(lo[0] <= hi[0])) lo[0] = hi[0] = 0;
        if (!(lo[2] <= hi[2])) lo[2] = hi[2] = 0;
        cells = std::clamp(int(std::sqrt(float(leaves.size()))) * 2, 4, 64);
        originX = lo[0];
        originZ = lo[2];
        scaleX = float(cells) / std::max(hi[0] - lo[0], 1e-3f);
        scaleZ = float(cells) / std::max(hi[2] - lo[2], 1e-3f);
        if (!std::isfinite(scaleX) || !std::isfinite(scaleZ) || !std::isfinite(originX) || !std::isfinite(originZ))
            return;
        filed.resize(size_t(cells) * size_t(cells));
        for (std::vector<Entry>& cell : filed) cell.clear();
        cellBits.assign(filed.size(), 0u);
        everywhere.clear();
        everywhereBits = 0;
        for (size_t i = 0; i < leaves.size(); ++i) {
            leaves[i].wide = SpanOf(leaves[i].lo, leaves[i].hi, leaves[i].span);
            File(uint32_t(i), LayerBits(leaves[i].proxy));
        }
        layersAt = LayerStamp::Now();
        usable = true;
    }

    // Takes the boxes of a new tree over the same members: a leaf whose box changed is filed again
    // where its cells changed. False when a box holds a NaN.
    bool Renew(uint64_t treeVersion)
    {
        version = treeVersion;
        for (size_t i = 0; i < leaves.size(); ++i) {
            Leaf& l = leaves[i];
            const btDbvtNode* node = l.proxy->leaf;
            const __m128 lo = _mm_loadu_ps(&node->volume.Mins().x());
            const __m128 hi = _mm_loadu_ps(&node->volume.Maxs().x());
            l.node = node;
            const __m128 same =
                _mm_and_ps(_mm_cmpeq_ps(lo, _mm_loadu_ps(&l.lo.x())), _mm_cmpeq_ps(hi, _mm_loadu_ps(&l.hi.x())));
            if ((_mm_movemask_ps(same) & 7) == 7) continue;
            if (HasNaN(node)) return false;
            l.lo = node->volume.Mins();
            l.hi = node->volume.Maxs();
            int span[4];
            const bool wide = SpanOf(l.lo, l.hi, span);
            if (wide == l.wide && std::equal(span, span + 4, l.span)) continue;
            // Out of the cells it was filed under, into its new ones.
            const uint32_t bits = Unfile(uint32_t(i));
            std::copy(span, span + 4, l.span);
            l.wide = wide;
            File(uint32_t(i), bits);
        }
        return true;
    }

    // Calls `leaf` for each leaf touching lo..hi, in no particular order; false (calling nothing)
    // when the box is wider than the index serves or not a box at all. Leaves none of whose layers is
    // in `layerMask` are passed over: the query's filter turns them away.
    template <typename Visit>
    bool Walk(const btVector3& lo, const btVector3& hi, uint32_t layerMask, Visit&& leaf)
    {
        // Within half the reach as rounded, so within the reach exactly.
        if (!(hi.x() - lo.x() <= kReach * 0.5f && hi.z() - lo.z() <= kReach * 0.5f && lo.y() <= hi.y())) return false;
        if (layersAt != LayerStamp::Now()) TakeLayers();
        const size_t c =
            size_t(Cell(lo.z(), originZ, scaleZ, cells)) * size_t(cells) + size_t(Cell(lo.x(), originX, scaleX, cells));
        const Box4 box(lo, hi);
        const RayIndex::Leaf* all = leaves.data();
        auto visit = [&](const Entry& e) {
            if ((e.bits & layerMask) == 0) return;
            const RayIndex::Leaf& l = all[e.leaf];
            if (Touches(l.lo, l.hi, box)) leaf(l.node);
        };
        if (cellBits[c] & layerMask)
            for (const Entry& e : filed[c]) visit(e);
        if (everywhereBits & layerMask)
            for (const Entry& e : everywhere) visit(e);
        return true;
    }
};

void PhysicsWorld::GatherRayCandidates(RayCandidates& c) const
{
    c.leaves.clear();
    c.version = treeVersion;
    WalkLeaves(*broadphase, c.lo, c.hi, [&](const btDbvtNode* node) { c.leaves.push_back(node); });
}

void PhysicsWorld::WalkRay(Vector3 origin, Vector3 unitDir, float length, const QueryContext& q, RaySink& sink) const
{
    const btVector3 from = ToBt(origin);
    const btVector3 dir = ToBt(unitDir);
    sink.limit = length;
    // 1 / dir on each axis (a large number for a zero), three lanes at once; the fourth divides 1.
    btVector3 inverse;
    unsigned signs[3];
    {
        const __m128 d = _mm_set_ps(1.0f, dir.z(), dir.y(), dir.x());
        const __m128 zero = _mm_cmpeq_ps(d, _mm_setzero_ps());
        const __m128 inv = _mm_or_ps(_mm_and_ps(zero, _mm_set1_ps(BT_LARGE_FLOAT)),
                                     _mm_andnot_ps(zero, _mm_div_ps(_mm_set1_ps(1.0f), d)));
        _mm_storeu_ps(inverse.m_floats, inv);
        const int negative = _mm_movemask_ps(_mm_cmplt_ps(inv, _mm_setzero_ps()));
        for (int i = 0; i < 3; ++i) signs[i] = unsigned(negative >> i) & 1u;
    }
    btVector3 lo, hi;
    SegmentBox(from, dir, btScalar(length), lo, hi);

    // The broadphase's ray walk (depth first, the moving set before the resting one) reaches the
    // same leaves in the same order: a node's box holds its children's, so a leaf that passes the
    // slab test passes it at every node above, and the nodes above need only the segment's box.
    auto slab = [&](const btDbvtNode* node) {
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        btScalar tmin = 1;
        return btRayAabb2(from, inverse, signs, bounds, tmin, 0, btScalar(length));
    };
    // The slab and exact tests, out of line so that the filters, which stop most leaves a ray meets,
    // inline into the walks. The slab test only filters, so its place changes no outcome: first for a
    // leaf whose box the ray starts outside of (it turns most of those away), else after a box's own
    // cheap misses (a car's bumper ray starts within its own box's bounds and leaves the box).
    auto exact = [&](const btDbvtNode* node, const btCollisionObject* obj, const btCollisionShape* shape, Collider* c)
        __attribute__((noinline))
    {
        if (!slab(node)) return;
        if (c)
            RayExact<false>(shape, obj->getWorldTransform(), c, from, dir, sink, [] { return true; });
        else
            RayShape(obj, shape, obj->getWorldTransform(), -1, q, from, dir, sink);
    };
    // The query's filters (the object, and for a shape of its own the collider's layer and trigger
    // flag) are cheaper than the slab test, and they turn away a car's own box, which its rays meet
    // first. All of them only look, so their order changes no outcome.
    auto filter = [&](const btDbvtNode* node) __attribute__((always_inline))
    {
        const btCollisionObject* obj =
            static_cast<const btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject);
        if (!q.BodyPasses(obj)) return;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            exact(node, obj, shape, nullptr);
            return;
        }
        if (Collider* c = q.Accept(obj, -1)) exact(node, obj, shape, c);
    };
    // Inline in the gathered leaves' loop (a wheel's ray), a call from the filing's and the tree's
    // walks, whose loops stay small.
    auto test = [&](const btDbvtNode* node) __attribute__((noinline))
    {
        filter(node);
    };
    // Leaves gathered for a larger box, in the walk's order, with the tree unchanged since: a leaf
    // touching this segment's box touches every box above it (each holds its children's), so the
    // leaves among them that touch it are the ones the walk would reach, in the same order.
    if (const RayCandidates* c = rayCandidates; c && c->version == treeVersion && Inside(lo, hi, c->lo, c->hi)) {
        const Box4 box(lo, hi);
        for (const btDbvtNode* node : c->leaves)
            if (Touches(node, box)) filter(node);
        return;
    }
    if (!sink.all && rayFiling) {
        if (!rayIndex) rayIndex = std::make_shared<RayIndex>();
        RayIndex& index = *rayIndex;
        if (index.version != treeVersion) {
            if (index.countedVersion != treeVersion) {
                if (index.countedRays > 0) index.lastRays = index.countedRays;
                index.countedVersion = treeVersion;
                index.countedRays = 0;
            }
            const int needed = RayIndex::RaysToBuild(*broadphase);
            if (++index.countedRays > needed || index.lastRays > needed) {
                if (index.usable && index.members == membersVersion) {
                    if (!index.Renew(treeVersion)) index.usable = false;
                } else {
                    index.Build(*broadphase, treeVersion, membersVersion);
                }
            }
        }
        if (index.version == treeVersion && index.members == membersVersion && index.usable) {
            // Taken out of walk order: a leaf that gives the distance already held (or a NaN) may
            // be the one the walk would have kept, so then the ray walks the tree after all.
            bool tied = false;
            const Box4 start(from, from);
            auto taken = [&](const btDbvtNode* node) __attribute__((noinline))
            {
                Collider* before = sink.best;
                const btScalar at = sink.bestT;
                const btCollisionObject* obj =
                    static_cast<const btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject);
                const btCollisionShape* shape = obj->getCollisionShape();
                // A box the ray starts within the bounds of takes the filters here, once; any other leaf
                // takes them in `filter`.
                if (Touches(node, start) && shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                    // A ray starting inside the box misses it whatever the filters say, and that test
                    // is the cheaper: a car's rays start inside a wide trigger and the bumper ray inside
                    // its own box.
                    if (boxCheapMisses &&
                        StartsWithin(*static_cast<const btBoxShape*>(shape), obj->getWorldTransform(), from))
                        return;
                    if (Collider* c = q.BodyPasses(obj) ? q.Accept(obj, -1) : nullptr)
                        RayExact<true>(shape, obj->getWorldTransform(), c, from, dir, sink, [&] { return slab(node); });
                } else {
                    filter(node);
                }
                if ((before && sink.best != before && sink.bestT == at) || sink.limit != sink.limit) tied = true;
            };
            if (index.Walk(lo, hi, uint32_t(q.layerMask), taken)) {
                if (!tied) return;
                sink = RaySink();
                sink.limit = length;
            }
        }
    }
    WalkLeaves(*broadphase, lo, hi, test);
}

void PhysicsWorld::FillHit(RaycastHit& hit, Collider* c, Vector3 point, Vector3 normal, float distance,
                           const PhysicsWorld& impl)
{
    hit.collider = c;
    hit.point = point;
    float len = normal.Magnitude();
    hit.normal = len > 1e-12f ? normal / len : Vector3::Up();
    hit.distance = distance;
    hit.rigidbody = impl.AttachedOf(c);
    hit.transform = hit.rigidbody ? hit.rigidbody->GetTransform() : c->GetTransform();
}

bool PhysicsWorld::CastRay(Vector3 origin, Vector3 dir, float maxDistance, const QueryContext& q, RaycastHit* out)
{
    Vector3 d;
    float length = 0;
    if (!CastOf(dir, maxDistance, d, length)) return false;
    RaySink sink;
    WalkRay(origin, d, length, q, sink);
    if (!sink.best) return false;
    float distance = float(sink.bestT);
    if (out) FillHit(*out, sink.best, origin + d * distance, FromBt(sink.bestNormal), distance, *this);
    return true;
}

btTransform PhysicsWorld::QueryPose(Vector3 pos) const
{
    return btTransform(btQuaternion::getIdentity(), ToBt(pos));
}

std::unique_ptr<btConvexShape> PhysicsWorld::MakeQueryShape(const PhysicsQueryShape& s)
{
    float r = std::max(s.radius, kMinExtent);
    if (s.kind == PhysicsQueryShape::Kind::Sphere) return std::make_unique<btSphereShape>(r);
    float cylinder = std::max(0.0f, s.height - 2.0f * r);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

// ---- the system's queries

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const PhysicsQueryFilter& filter,
                            RaycastHit* hit)
{
    PhysicsWorld& m = *impl_;
    if (autoSync_) SyncTransforms();
    m.Refresh(false);
    PhysicsWorld::QueryContext q = m.MakeContext(filter);
    return m.CastRay(origin, direction, maxDistance, q, hit);
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  const PhysicsQueryFilter& filter)
{
    PhysicsWorld& m = *impl_;
    if (autoSync_) SyncTransforms();
    m.Refresh(false);
    std::vector<RaycastHit> out;
    float len = direction.Magnitude();
    if (!(len > 1e-12f) || !(maxDistance > 0)) return out;
    Vector3 d = direction / len;
    float dist = std::min(maxDistance, PhysicsWorld::kFarCast);
    PhysicsWorld::QueryContext q = m.MakeContext(filter);
    PhysicsWorld::RaySink sink;
    sink.all = true;
    m.WalkRay(origin, d, dist, q, sink);
    for (auto& h : sink.hits) {
        RaycastHit hit;
        float distance = float(h.t);
        PhysicsWorld::FillHit(hit, h.collider, origin + d * distance, FromBt(h.normal), distance, m);
        out.push_back(hit);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

bool PhysicsSystem::Sweep(const PhysicsQueryShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                          const PhysicsQueryFilter& filter, RaycastHit* hit)
{
    PhysicsWorld& m = *impl_;
    if (autoSync_) SyncTransforms();
    m.Refresh(false);
    float len = direction.Magnitude();
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    Vector3 d = direction / len;
    float dist = std::min(maxDistance, PhysicsWorld::kFarCast);
    PhysicsWorld::QueryContext q = m.MakeContext(filter);
    auto cast = m.MakeQueryShape(shape);
    auto run = [&](float length, ClosestSweep& cb) {
        cb.q = &q;
        cb.direction = ToBt(d);
        cb.rejectSeparating = filter.rejectSeparating;
        m.world->convexSweepTest(cast.get(), m.QueryPose(origin), m.QueryPose(origin + d * length), cb, 0);
    };
    ClosestSweep cb;
    run(dist, cb);
    if (!cb.collider) return false;
    float distance = float(cb.m_closestHitFraction) * dist;
    if (dist > PhysicsWorld::kLongCast) {
        ClosestSweep fine;
        float again = std::min(dist, distance * 1.001f + 1.0f);
        run(again, fine);
        if (fine.collider) {
            cb.collider = fine.collider;
            cb.normal = fine.normal;
            cb.point = fine.point;
            distance = float(fine.m_closestHitFraction) * again;
        }
    }
    if (hit) PhysicsWorld::FillHit(*hit, cb.collider, FromBt(cb.point), FromBt(cb.normal), distance, m);
    return true;
}

std::vector<Collider*> PhysicsSystem::Overlap(const PhysicsQueryShape& shape, Vector3 position,
                                              const PhysicsQueryFilter& filter)
{
    std::vector<Collider*> out;
    for (const PhysicsPenetration& p : Penetrations(shape, position, filter)) out.push_back(p.collider);
    return out;
}

std::vector<PhysicsPenetration> PhysicsSystem::Penetrations(const PhysicsQueryShape& shape, Vector3 position,
                                                            const PhysicsQueryFilter& filter)
{
    PhysicsWorld& m = *impl_;
    if (autoSync_) SyncTransforms();
    m.Refresh(false);
    PhysicsWorld::QueryContext q = m.MakeContext(filter);
    auto probeShape = m.MakeQueryShape(shape);
    btCollisionObject probe;
    probe.setCollisionShape(probeShape.get());
    probe.setWorldTransform(m.QueryPose(position));
    q.self = &probe;
    ContactCollector cb;
    cb.q = &q;
    cb.self = &probe;
    m.world->contactTest(&probe, cb);
    return cb.found;
}

bool PhysicsSystem::RaycastCollider(const Collider* collider, Vector3 origin, Vector3 direction, float maxDistance,
                                    RaycastHit* hit)
{
    if (!collider || !collider->state_) return false;
    PhysicsWorld& m = *impl_;
    m.Refresh(false);
    PhysicsWorld::QueryContext q;
    q.impl = &m;
    q.only = collider;
    return m.CastRay(origin, direction, maxDistance, q, hit);
}

Bounds PhysicsSystem::ColliderBounds(const Collider* collider)
{
    if (!collider || !collider->state_)
        return Bounds(collider ? collider->GetTransform()->GetPosition() : Vector3(), Vector3());
    PhysicsWorld& m = *impl_;
    m.Refresh(false);
    const ColliderState& s = *collider->state_;
    if (!s.shape) return Bounds(collider->GetTransform()->GetPosition(), Vector3());
    btVector3 lo, hi;
    s.shape->getAabb(ToBt(PhysicsWorld::ShapePose(s)), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

Rigidbody* PhysicsSystem::AttachedRigidbody(const Collider* collider) const
{
    return collider ? impl_->AttachedOf(collider) : nullptr;
}

void PhysicsSystem::SyncTransforms()
{
    impl_->Refresh(true);
}

void PhysicsSystem::SetRenewalFiltersPairsForTesting(bool on)
{
    SetRenewalFiltersPairs(on);
}

void PhysicsSystem::SetRayFilingForTesting(bool on)
{
    rayFiling = on;
}

void PhysicsSystem::SetBoxCheapMissesForTesting(bool on)
{
    boxCheapMisses = on;
}

int PhysicsSystem::SimulatedObjectCount() const
{
    return impl_->world->getNumCollisionObjects();
}

}  // namespace engine
