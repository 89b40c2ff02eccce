/*
 * Converts colours between float channels, bytes, hue-saturation-value and text, and blends them.
 * Float colours keep values outside 0 to 1 until a byte conversion clamps them. The hue
 * conversions both divide the colour wheel into six sectors, one finding the position from the
 * largest channel and the other rebuilding channels from it.
 */
#include "engine/math/Color.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

uint8_t ToByte(float channel)
{
    // Clamp01 lets NaN through, so NaN is mapped to 0 explicitly before the conversion.
    if (std::isnan(channel)) return 0;
    // Clamping first keeps the result within a byte: 1.5 gives 255 and 0.2 gives 51.
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

float& Color::operator[](int index)
{
    assert(index >= 0 && index < 4);
    return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
}

float Color::operator[](int index) const
{
    assert(index >= 0 && index < 4);
    return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
}

Color32 Color::ToColor32() const
{
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color Color::FromColor32(Color32 c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::string Color::ToString() const
{
    char text[128];
    // Very large channels can need more room than the buffer has; snprintf then cuts the text
    // short and still terminates it.
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r), static_cast<double>(g),
                  static_cast<double>(b), static_cast<double>(a));
    return text;
}

Color Color::Lerp(Color x, Color y, float t)
{
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

void Color::RGBToHSV(Color color, float& h, float& s, float& v)
{
    float maxChannel = color.MaxColorComponent();
    float minChannel = Mathf::Min({color.r, color.g, color.b});
    float range = maxChannel - minChannel;
    v = maxChannel;
    s = maxChannel > 0.0f ? range / maxChannel : 0.0f;
    // Greys have no hue, and returning here avoids dividing by a zero range.
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // Exact comparison works because maxChannel is a copy of one of the channels. The largest one
    // picks the base sector 0, 2 or 4, and the other two shift it by up to one either way.
    if (maxChannel == color.r)
        sector = (color.g - color.b) / range;
    else if (maxChannel == color.g)
        sector = 2.0f + (color.b - color.r) / range;
    else
        sector = 4.0f + (color.r - color.g) / range;
    // Red with more blue than green gives a negative sector: (1, 0, 0.5) gives -0.5, which wraps
    // to 5.5 / 6, about 0.917.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
    // Rounding in the wrap can reach 1, which is the same hue as 0.
    if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v)
{
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float hue = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Hue 0.25 with full saturation and value scales to 1.5: sector 1, fraction 0.5, q = 0.5 and p
    // = 0, giving (0.5, 1, 0).
    int sector = Mathf::FloorToInt(hue);
    float fraction = hue - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * fraction);
    float t = v * (1.0f - s * (1.0f - fraction));
    // The modulo sends a hue that rounded up to 6 back to the red sector.
    switch (sector % 6) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

Color32 Color32::Lerp(Color32 x, Color32 y, float t)
{
    t = Mathf::Clamp01(t);
    auto channel = [t](uint8_t from, uint8_t to) {
        // The difference is taken in float because it may be negative: 200 to 100 at t = 0.25
        // gives 175.
        return static_cast<uint8_t>(Mathf::RoundToInt(static_cast<float>(from) + (static_cast<float>(to) - from) * t));
    };
    return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

std::string Color32::ToString() const
{
    char text[64];
    std::snprintf(text, sizeof text, "RGBA(%d, %d, %d, %d)", r, g, b, a);
    return text;
}

}  // namespace engine
