/*
 * Checks Bounds on growing, containment, distance and ray hits. A box is given as centre and full
 * size, so size 2 around the origin spans -1 to 1.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"

namespace engine {
namespace {

TEST(BoundsTest, GrowContainAndRays)
{
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.Max(), Vector3(3, 5.5f, 1));
    // The amount is added to the full size, half on either side: (4, 6.5, 2) becomes (6, 8.5, 4).
    b.Expand(2);
    EXPECT_EQ(b.Size(), Vector3(6, 8.5f, 4));

    Bounds unit({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(unit.Contains({1, 1, 1}));
    EXPECT_FALSE(unit.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(unit.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(unit.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    // The nearest point of the box is (1, 1, 0), so the squared distance is 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(unit.SqrDistance({4, 5, 0}), 25.0f);
    EXPECT_EQ(unit.SqrDistance({0.5f, 0, 0}), 0.0f);

    struct Ray {
        Vector3 origin, direction;
        bool hits;
        float distance;
    };
    // Distance is in world units whatever the length of the direction, so {10, 0, 0} still gives
    // 4. A ray starting inside hits at 0.
    const Ray rays[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4},  {{-5, 0, 0}, {10, 0, 0}, true, 4}, {{-5, 0, 0}, {-1, 0, 0}, false, 0},
        {{-5, 3, 0}, {1, 0, 0}, false, 0}, {{0, 0, 0}, {0, 1, 0}, true, 0},   {{-5, -5, 0}, {1, 1, 0}, true, 5.656854f},
    };
    for (const Ray& ray : rays) {
        float distance = -1;
        EXPECT_EQ(unit.IntersectRay(ray.origin, ray.direction, distance), ray.hits) << ray.origin.ToString();
        if (ray.hits) {
            EXPECT_NEAR(distance, ray.distance, 1e-4f) << ray.origin.ToString();
        }
    }
}

}  // namespace
}  // namespace engine
