/*
 * Checks rectangles built from x, y, width and height, where moving one edge keeps the opposite
 * edge fixed.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(RectTest, EdgesContainsOverlaps)
{
    Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.Center(), Vector2(3, 5));
    r.SetXMin(0);  // the right edge stays
    EXPECT_EQ(r, Rect(0, 2, 5, 6));
    r.SetYMax(10);
    EXPECT_EQ(r, Rect(0, 2, 5, 8));
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-2.5f, -4, 5, 8));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 3, 5), Rect(1, 2, 2, 3));

    Rect box{0, 0, 10, 10};
    // Minimum edges count as inside and maximum edges as outside.
    const std::pair<Vector2, bool> points[] = {
        {{0, 0}, true}, {{5, 5}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-0.1f, 5}, false}};
    for (const auto& [point, inside] : points) EXPECT_EQ(box.Contains(point), inside) << point.ToString();
    // The flag accepts negative sizes, so this rectangle spans 0 to 10 on both axes.
    EXPECT_TRUE(Rect(10, 10, -10, -10).Contains({5, 5}, true));
    EXPECT_FALSE(Rect(10, 10, -10, -10).Contains({5, 5}));

    EXPECT_TRUE(box.Overlaps({9, 9, 5, 5}));
    EXPECT_FALSE(box.Overlaps({10, 0, 5, 5}));  // touching only
    // Width -5 from x = 12 covers 7 to 12, which reaches into the box.
    EXPECT_TRUE(box.Overlaps({12, 5, -5, 1}, true));
}

}  // namespace
}  // namespace engine
