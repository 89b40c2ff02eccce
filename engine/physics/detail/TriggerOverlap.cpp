// Box against box where a trigger takes part: a trigger only asks whether the two overlap, so the
// full contact manifold of the solid box-box test (clipping, up to four points kept across steps) is
// not worked out. The separating-axis tests are those of the solid test, so both agree on overlap.
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

// Whether a box's centre, at `along` on the other box's axes, lies inside that box of half extents
// `half`; then `depth` gets the least separation (below zero) and `normal` the nearest face's axis
// (`axis(k)`), pointing towards the centre.
template <class Axis>
bool CentreInside(const btScalar* along, const btVector3& half, Axis axis, btScalar& depth, btVector3& normal)
{
    btScalar inside = -BT_LARGE_FLOAT;
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        btScalar d = std::fabs(along[i]) - half[i];
        if (d > inside) {
            inside = d;
            k = i;
        }
    }
    if (inside > 0) return false;
    depth = std::min(inside, btScalar(-SIMD_EPSILON));
    const btVector3 n = axis(k);
    normal = along[k] < 0 ? n : -n;
    return true;
}

/// Whether two boxes (world poses, half extents) overlap; `depth` gets a separation below zero (the
/// least one, where the axes are tested) and `normal` its axis, pointing from b towards a.
bool BoxesOverlap(const btTransform& ta, const btVector3& a, const btTransform& tb, const btVector3& b, btScalar& depth,
                  btVector3& normal)
{
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    btVector3 u[3] = {ra.getColumn(0), ra.getColumn(1), ra.getColumn(2)};
    btVector3 p = tb.getOrigin() - ta.getOrigin();
    btScalar pp[3] = {u[0].dot(p), u[1].dot(p), u[2].dot(p)};
    // The centre of either box inside the other: they overlap however they are turned (the usual
    // case of a small body well inside a large zone). The depth is then only known to be below zero.
    // b's axes are worked out only when a's centre test fails.
    auto centreInside = [&](const btScalar* along, const btVector3& half, const btVector3* axes) {
        return CentreInside(
            along, half, [&](int k) { return axes[k]; }, depth, normal);
    };
    if (centreInside(pp, a, u)) return true;
    btVector3 v[3] = {rb.getColumn(0), rb.getColumn(1), rb.getColumn(2)};
    btScalar qq[3] = {v[0].dot(p), v[1].dot(p), v[2].dot(p)};
    if (centreInside(qq, b, v)) return true;
    btScalar R[3][3], Q[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = u[i].dot(v[j]);
            Q[i][j] = std::fabs(R[i][j]);
        }
    btScalar s = -BT_LARGE_FLOAT;
    btVector3 axis(0, 0, 0);
    bool invert = false;
    auto face = [&](btScalar along, btScalar reach, const btVector3& n) {
        btScalar s2 = std::fabs(along) - reach;
        if (s2 > 0) return false;
        if (s2 > s) {
            s = s2;
            axis = n;
            invert = along < 0;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!face(pp[i], a[i] + b[0] * Q[i][0] + b[1] * Q[i][1] + b[2] * Q[i][2], u[i])) return false;
    for (int j = 0; j < 3; ++j)
        if (!face(qq[j], a[0] * Q[0][j] + a[1] * Q[1][j] + a[2] * Q[2][j] + b[j], v[j])) return false;
    // Edge axes, with the same allowance for nearly parallel edges as the solid test.
    const btScalar fudge = btScalar(1.0e-5);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) Q[i][j] += fudge;
    auto edge = [&](btScalar along, btScalar reach) { return std::fabs(along) - reach <= SIMD_EPSILON; };
    // u_i x v_j for each pair: the solid test's fifteen axes less the six faces.
    if (!edge(pp[2] * R[1][0] - pp[1] * R[2][0], a[1] * Q[2][0] + a[2] * Q[1][0] + b[1] * Q[0][2] + b[2] * Q[0][1]))
        return false;
    if (!edge(pp[2] * R[1][1] - pp[1] * R[2][1], a[1] * Q[2][1] + a[2] * Q[1][1] + b[0] * Q[0][2] + b[2] * Q[0][0]))
        return false;
    if (!edge(pp[2] * R[1][2] - pp[1] * R[2][2], a[1] * Q[2][2] + a[2] * Q[1][2] + b[0] * Q[0][1] + b[1] * Q[0][0]))
        return false;
    if (!edge(pp[0] * R[2][0] - pp[2] * R[0][0], a[0] * Q[2][0] + a[2] * Q[0][0] + b[1] * Q[1][2] + b[2] * Q[1][1]))
        return false;
    if (!edge(pp[0] * R[2][1] - pp[2] * R[0][1], a[0] * Q[2][1] + a[2] * Q[0][1] + b[0] * Q[1][2] + b[2] * Q[1][0]))
        return false;
    if (!edge(pp[0] * R[2][2] - pp[2] * R[0][2], a[0] * Q[2][2] + a[2] * Q[0][2] + b[0] * Q[1][1] + b[1] * Q[1][0]))
        return false;
    if (!edge(pp[1] * R[0][0] - pp[0] * R[1][0], a[0] * Q[1][0] + a[1] * Q[0][0] + b[1] * Q[2][2] + b[2] * Q[2][1]))
        return false;
    if (!edge(pp[1] * R[0][1] - pp[0] * R[1][1], a[0] * Q[1][1] + a[1] * Q[0][1] + b[0] * Q[2][2] + b[2] * Q[2][0]))
        return false;
    if (!edge(pp[1] * R[0][2] - pp[0] * R[1][2], a[0] * Q[1][2] + a[1] * Q[0][2] + b[0] * Q[2][1] + b[1] * Q[2][0]))
        return false;
    depth = s;
    normal = invert ? axis : -axis;
    return true;
}

// The same tests four lanes at a time: every product and sum is the one the test above makes, in
// the same order, so every value has its bits. Lane j of row i holds R[i][j]; the fourth lanes are
// not part of anything.
bool BoxesOverlapLanes(const btTransform& ta, const btVector3& a, const btTransform& tb, const btVector3& b,
                       btScalar& depth, btVector3& normal)
{
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    const btVector3 p = tb.getOrigin() - ta.getOrigin();
    const __m128 px = _mm_set1_ps(p.x()), py = _mm_set1_ps(p.y()), pz = _mm_set1_ps(p.z());
    const __m128 a0 = _mm_loadu_ps(ra[0].m_floats), a1 = _mm_loadu_ps(ra[1].m_floats),
                 a2 = _mm_loadu_ps(ra[2].m_floats);
    // Lane i: u_i . p, the column's x, y and z with p's, summed x, y, then z.
    const __m128 PP = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, px), _mm_mul_ps(a1, py)), _mm_mul_ps(a2, pz));
    alignas(16) btScalar pp[4], qq[4];
    _mm_store_ps(pp, PP);
    auto centreInside = [&](const btScalar* along, const btVector3& half, const btMatrix3x3& basis) {
        return CentreInside(
            along, half, [&](int k) { return basis.getColumn(k); }, depth, normal);
    };
    if (centreInside(pp, a, ra)) return true;
    const __m128 b0 = _mm_loadu_ps(rb[0].m_floats), b1 = _mm_loadu_ps(rb[1].m_floats),
                 b2 = _mm_loadu_ps(rb[2].m_floats);
    const __m128 QQ = _mm_add_ps(_mm_add_ps(_mm_mul_ps(b0, px), _mm_mul_ps(b1, py)), _mm_mul_ps(b2, pz));
    _mm_store_ps(qq, QQ);
    if (centreInside(qq, b, rb)) return true;
    // Row i, lane j: u_i . v_j.
    auto row = [&](int i) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(ra[0][i]), b0), _mm_mul_ps(_mm_set1_ps(ra[1][i]), b1)),
                          _mm_mul_ps(_mm_set1_ps(ra[2][i]), b2));
    };
    // Column j, lane i: the same products summed in the same order.
    auto column = [&](int j) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(rb[0][j]), a0), _mm_mul_ps(_mm_set1_ps(rb[1][j]), a1)),
                          _mm_mul_ps(_mm_set1_ps(rb[2][j]), a2));
    };
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 R0 = row(0), R1 = row(1), R2 = row(2);
    const __m128 Q0 = _mm_and_ps(R0, magnitude), Q1 = _mm_and_ps(R1, magnitude), Q2 = _mm_and_ps(R2, magnitude);
    const __m128 C0 = _mm_and_ps(column(0), magnitude), C1 = _mm_and_ps(column(1), magnitude),
                 C2 = _mm_and_ps(column(2), magnitude);
    const __m128 ha = _mm_set_ps(0, a[2], a[1], a[0]), hb = _mm_set_ps(0, b[2], b[1], b[0]);
    const __m128 ax = _mm_set1_ps(a[0]), ay = _mm_set1_ps(a[1]), az = _mm_set1_ps(a[2]);
    const __m128 bx = _mm_set1_ps(b[0]), by = _mm_set1_ps(b[1]), bz = _mm_set1_ps(b[2]);
    // a's faces (lane i): a[i] + b[0] Q[i][0] + b[1] Q[i][1] + b[2] Q[i][2]; b's (lane j): a[0] Q[0][j]
    // + a[1] Q[1][j] + a[2] Q[2][j] + b[j].
    const __m128 reachA =
        _mm_add_ps(_mm_add_ps(_mm_add_ps(ha, _mm_mul_ps(bx, C0)), _mm_mul_ps(by, C1)), _mm_mul_ps(bz, C2));
    const __m128 reachB =
        _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(ax, Q0), _mm_mul_ps(ay, Q1)), _mm_mul_ps(az, Q2)), hb);
    alignas(16) btScalar sa[4], sb[4];
    _mm_store_ps(sa, _mm_sub_ps(_mm_and_ps(PP, magnitude), reachA));
    _mm_store_ps(sb, _mm_sub_ps(_mm_and_ps(QQ, magnitude), reachB));
    btScalar s = -BT_LARGE_FLOAT;
    int best = -1;  // 0-2 a's faces, 3-5 b's
    for (int i = 0; i < 6; ++i) {
        const btScalar s2 = i < 3 ? sa[i] : sb[i - 3];
        if (s2 > 0) return false;
        if (s2 > s) {
            s = s2;
            best = i;
        }
    }
    // Edge axes u_i x v_j, lane j of group i, with the allowance for nearly parallel edges.
    const __m128 fudge = _mm_set1_ps(btScalar(1.0e-5));
    const __m128 F0 = _mm_add_ps(Q0, fudge), F1 = _mm_add_ps(Q1, fudge), F2 = _mm_add_ps(Q2, fudge);
    const __m128 bFirst = _mm_set_ps(0, b[0], b[0], b[1]), bSecond = _mm_set_ps(0, b[1], b[2], b[2]);
    auto edges = [&](__m128 along, __m128 t1, __m128 t2, __m128 f) {
        // The third term takes lanes (2, 2, 1) of f, the fourth lanes (1, 0, 0).
        const __m128 third = _mm_mul_ps(bFirst, _mm_shuffle_ps(f, f, _MM_SHUFFLE(3, 1, 2, 2)));
        const __m128 fourth = _mm_mul_ps(bSecond, _mm_shuffle_ps(f, f, _MM_SHUFFLE(3, 0, 0, 1)));
        const __m128 reach = _mm_add_ps(_mm_add_ps(_mm_add_ps(t1, t2), third), fourth);
        const __m128 ok = _mm_cmple_ps(_mm_sub_ps(_mm_and_ps(along, magnitude), reach), _mm_set1_ps(SIMD_EPSILON));
        return (_mm_movemask_ps(ok) & 7) == 7;
    };
    const __m128 p0 = _mm_set1_ps(pp[0]), p1 = _mm_set1_ps(pp[1]), p2 = _mm_set1_ps(pp[2]);
    if (!edges(_mm_sub_ps(_mm_mul_ps(p2, R1), _mm_mul_ps(p1, R2)), _mm_mul_ps(ay, F2), _mm_mul_ps(az, F1), F0))
        return false;
    if (!edges(_mm_sub_ps(_mm_mul_ps(p0, R2), _mm_mul_ps(p2, R0)), _mm_mul_ps(ax, F2), _mm_mul_ps(az, F0), F1))
        return false;
    if (!edges(_mm_sub_ps(_mm_mul_ps(p1, R0), _mm_mul_ps(p0, R1)), _mm_mul_ps(ax, F1), _mm_mul_ps(ay, F0), F2))
        return false;
    depth = s;
    if (best < 0) {
        normal = -btVector3(0, 0, 0);
        return true;
    }
    const btVector3 axis = best < 3 ? ra.getColumn(best) : rb.getColumn(best - 3);
    const bool invert = (best < 3 ? pp[best] : qq[best - 3]) < 0;
    normal = invert ? axis : -axis;
    return true;
}

/// btBoxShape::getHalfExtentsWithMargin with the margin asked for once rather than three times.
btVector3 HalfExtentsWithMargin(const btBoxShape& box)
{
    const btScalar margin = box.getMargin();
    btVector3 half = box.getHalfExtentsWithoutMargin();
    half += btVector3(margin, margin, margin);
    return half;
}

class TriggerBoxBox : public btActivatingCollisionAlgorithm {
public:
    TriggerBoxBox(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                  const btCollisionObjectWrapper* w1)
        : btActivatingCollisionAlgorithm(ci, w0, w1)
    {
        if (m_dispatcher->needsCollision(w0->getCollisionObject(), w1->getCollisionObject()))
            manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
    }
    ~TriggerBoxBox() override
    {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* out) override
    {
        if (!manifold_) return;
        out->setPersistentManifold(manifold_);
        auto* a = static_cast<const btBoxShape*>(w0->getCollisionShape());
        auto* b = static_cast<const btBoxShape*>(w1->getCollisionShape());
        btScalar depth = 0;
        btVector3 normal;
        // One point while they overlap, none once apart: nothing is kept from earlier steps.
        if (!BoxesOverlapLanes(w0->getWorldTransform(), HalfExtentsWithMargin(*a), w1->getWorldTransform(),
                               HalfExtentsWithMargin(*b), depth, normal)) {
            if (manifold_->getNumContacts() > 0) manifold_->clearManifold();
            return;
        }
        if (manifold_->getNumContacts() == 1) {
            // Still overlapping: only the depth is read, so the point is renewed in place.
            btManifoldPoint& pt = manifold_->getContactPoint(0);
            pt.m_distance1 = depth;
            pt.m_normalWorldOnB = normal;
            return;
        }
        manifold_->clearManifold();
        out->addContactPoint(normal, w1->getWorldTransform().getOrigin(), depth);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        return btScalar(1);
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override
    {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
};

/// Box-box pairs: the overlap test where a trigger takes part, the library's solid test otherwise.
struct BoxBoxCreateFunc : btCollisionAlgorithmCreateFunc {
    btBoxBoxCollisionAlgorithm::CreateFunc solid;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override
    {
        if (w0->getCollisionObject()->hasContactResponse() && w1->getCollisionObject()->hasContactResponse())
            return solid.CreateCollisionAlgorithm(ci, w0, w1);
        void* at = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxBox));
        return new (at) TriggerBoxBox(ci, w0, w1);
    }
};

}  // namespace

bool PhysicsSystem::TriggerBoxesOverlapForTesting(bool lanes, const btTransform& ta, const btVector3& a,
                                                  const btTransform& tb, const btVector3& b, float& depth,
                                                  btVector3& normal)
{
    return lanes ? BoxesOverlapLanes(ta, a, tb, b, depth, normal) : BoxesOverlap(ta, a, tb, b, depth, normal);
}

void UseTriggerOverlapTests(btCollisionDispatcher& dispatcher)
{
    static BoxBoxCreateFunc boxBox;
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxBox);
}

}  // namespace engine
