/*
 * Tests splines built from child objects that carry control points. Make lays out the points and
 * refreshes the spline, and the tests then query length, position and tangent by a relative place
 * from 0 to 1. A straight line checks that this place is proportional to distance, and a circle
 * checks closed splines, where the end joins the start. Later moves of a point need another
 * Refresh before they count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Spline.h"
#include "engine/anim/SplineControlPoint.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SplineTest : public testing_support::EngineTest {
protected:
    // Each point is parented to the road before it is placed and given its component. Refresh
    // comes last, when all the points are there to be picked up.
    Spline* Make(const std::vector<Vector3>& points, bool closed)
    {
        GameObject* road = GameObject::Create("Road");
        auto* s = road->AddComponent<Spline>();
        s->closed = closed;
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* p = GameObject::Create("P" + std::to_string(i));
            p->GetTransform()->SetParent(road->GetTransform());
            p->GetTransform()->SetPosition(points[i]);
            p->AddComponent<SplineControlPoint>();
        }
        s->Refresh();
        return s;
    }
};

// Compares each axis by itself, so a failure names the one that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(SplineTest, StraightLineIsParameterisedByDistance)
{
    Spline* s = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}}, false);
    EXPECT_NEAR(s->GetLength(), 30.0f, 1e-3);
    for (float d : {0.0f, 7.5f, 10.0f, 22.0f, 30.0f}) {
        float tf = s->DistanceToRelative(d);
        EXPECT_NEAR(tf, d / 30.0f, 1e-5);
        ExpectNear(s->GetPosition(tf), {0, 0, d}, 1e-3f);
        ExpectNear(s->GetTangent(tf), {0, 0, 1}, 1e-4f);
    }
    // Distances beyond either end are held to the ends of an open spline.
    EXPECT_EQ(s->DistanceToRelative(45.0f), 1.0f);
    EXPECT_EQ(s->DistanceToRelative(-3.0f), 0.0f);

    auto pts = s->GetControlPoints();
    ASSERT_EQ(pts.size(), 4u);
    // The second point lies 10 of 30 along, so its place is a share of the length.
    EXPECT_NEAR(pts[1]->GetRelativePosition(), 1.0f / 3.0f, 1e-4);
    EXPECT_EQ(pts[3]->GetRelativePosition(), 1.0f);
    EXPECT_FALSE(pts[2]->IsLast());
    EXPECT_TRUE(pts[3]->IsLast());
    EXPECT_EQ(pts[2]->GetNext(), pts[3]);
    EXPECT_EQ(pts[3]->GetNext(), nullptr);
    EXPECT_EQ(pts[1]->GetPosition(), Vector3(0, 0, 10));

    // Moving a point takes effect at the next refresh; the road's object may be off meanwhile.
    pts[3]->GetTransform()->SetPosition({0, 0, 60});
    s->GetGameObject()->SetActive(false);
    s->Refresh();
    EXPECT_EQ(s->GetControlPointCount(), 4);
    // The last point moved from 30 to 60, so the old length of 30 would fail this. The bound is
    // loose and leaves room for the uneven spacing.
    EXPECT_GT(s->GetLength(), 55.0f);
}

TEST_F(SplineTest, ClosedLoopThroughACircleStaysOnItWithTangentsAlongIt)
{
    // Sixteen points stand 22.5 degrees apart, so point 4 is at 90 degrees, which is (0, 0, 20),
    // and at 4 / 16 = 0.25 of the loop.
    const int n = 16;
    const float r = 20.0f;
    std::vector<Vector3> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * Mathf::PI * float(i) / float(n);
        pts.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    Spline* s = Make(pts, true);
    // The circumference is about 125.7, and the curve may differ from it by 1%, about 1.26.
    EXPECT_NEAR(s->GetLength(), 2 * Mathf::PI * r, 0.01f * 2 * Mathf::PI * r);
    for (float tf : {0.0f, 0.1f, 0.33f, 0.5f, 0.77f, 0.999f}) {
        Vector3 p = s->GetPosition(tf);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), r, 0.05f);
        Vector3 t = s->GetTangent(tf);
        // On a circle the tangent is at right angles to the radius, so their dot product is near
        // 0.
        EXPECT_NEAR(Vector3::Dot(t, p.Normalized()), 0.0f, 0.02f);  // along the circle, not across
        EXPECT_NEAR(t.Magnitude(), 1.0f, 1e-4);
    }
    // Travel is counter-clockwise seen from above (x towards z), and tf wraps past the end.
    EXPECT_GT(s->GetTangent(0.0f).z, 0.99f);
    ExpectNear(s->GetPosition(0.25f), {0, 0, r}, 0.05f);
    ExpectNear(s->GetPosition(1.25f), s->GetPosition(0.25f), 1e-3f);
    auto cps = s->GetControlPoints();
    EXPECT_NEAR(cps[4]->GetRelativePosition(), 0.25f, 1e-3);
    // On a closed spline the last point leads back to the first, yet still reports itself as last.
    EXPECT_EQ(cps[n - 1]->GetNext(), cps[0]);
    EXPECT_TRUE(cps[n - 1]->IsLast());
}

}  // namespace
