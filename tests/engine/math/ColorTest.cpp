/*
 * Checks Color's conversions to and from HSV and to and from byte colours, along with its clamped
 * Lerp, product and text form. Hue runs from 0 up to but not including 1, so a full turn reads as
 * red again.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace engine {
namespace {

TEST(ColorTest, HsvRoundTripAndBytes)
{
    const Color colors[] = {Color::Red(),    Color::Green(),          Color::Blue(),
                            Color::Yellow(), Color::Cyan(),           Color::Magenta(),
                            Color::Gray(),   Color(0.2f, 0.4f, 0.9f), Color(0.9f, 0.1f, 0.3f)};
    for (const Color& c : colors) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c) << c.ToString();
    }
    float h, s, v;
    Color::RGBToHSV(Color::Green(), h, s, v);
    EXPECT_FLOAT_EQ(h, 1.0f / 3.0f);
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::Red());  // hue wraps

    // The byte conversion clamps and rounds: alpha 2 becomes 255, and 0.5 * 255 = 127.5 becomes
    // 128.
    EXPECT_EQ(Color(1, 0.5f, 0, 2).ToColor32(), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color::FromColor32({255, 0, 51, 255}), Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(128, 128, 128, 128));
    // A factor of 3 is clamped to 1, so the result stops at white.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3), Color::White());
    EXPECT_EQ(Color::Red() * Color::Gray(), Color(0.5f, 0, 0, 1));
    EXPECT_EQ(Color::Red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color::Grey(), Color::Gray());
}

}  // namespace
}  // namespace engine
