// Box against box where a trigger takes part: a trigger only asks whether the two overlap, so the
// full contact manifold of the solid box-box test (clipping, up to four points kept across steps) is
// not worked out. The separating-axis tests are those of the solid test, so both agree on overlap.
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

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
        btVector3 n = along[k] < 0 ? axes[k] : -axes[k];
        normal = n;
        return true;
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
        if (!BoxesOverlap(w0->getWorldTransform(), HalfExtentsWithMargin(*a), w1->getWorldTransform(),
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

void UseTriggerOverlapTests(btCollisionDispatcher& dispatcher)
{
    static BoxBoxCreateFunc boxBox;
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxBox);
}

}  // namespace engine
