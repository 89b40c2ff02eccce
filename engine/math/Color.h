#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct Color32;

/// A linear RGBA colour with float channels, nominally in [0, 1] (values outside are kept, e.g. for HDR).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    /// Transparent black (all channels 0).
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    /// Named opaque colours (Clear is transparent black).
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    /// Fully transparent black.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// Channel by index 0..3 (r, g, b, a); other indices are a programming error (debug assert, else a).
    float& operator[](int index);
    /// Channel by index 0..3 (r, g, b, a); other indices are a programming error (debug assert, else a).
    float operator[](int index) const;

    /// Perceived brightness of the RGB channels (0.299 r + 0.587 g + 0.114 b).
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// Largest of r, g, b.
    constexpr float MaxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }
    /// Channels clamped to [0, 1], scaled to 0..255 and rounded.
    Color32 ToColor32() const;
    /// Byte channels divided by 255.
    static Color FromColor32(Color32 color);
    /// Text like "RGBA(1.000, 0.500, 0.000, 1.000)".
    std::string ToString() const;

    /// Interpolates every channel from a to b with t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);
    /// Interpolates every channel from a to b, extrapolating outside [0, 1].
    static constexpr Color LerpUnclamped(Color a, Color b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    /// Hue, saturation and value of `color`'s RGB, each in [0, 1] (hue 0 = red, 1/3 = green, 2/3 = blue).
    static void RGBToHSV(Color color, float& h, float& s, float& v);
    /// Opaque colour from hue (wrapped into [0, 1)), saturation and value in [0, 1].
    static Color HSVToRGB(float h, float s, float v);

    /// In-place arithmetic, component by component.
    constexpr Color& operator+=(Color o)
    {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    constexpr Color& operator-=(Color o)
    {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    constexpr Color& operator*=(float s)
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    constexpr Color& operator*=(Color o)
    {
        r *= o.r;
        g *= o.g;
        b *= o.b;
        a *= o.a;
        return *this;
    }
};

/// Arithmetic component by component; a scalar scales every component.
constexpr Color operator+(Color x, Color y)
{
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y)
{
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Channel-wise product (tinting).
constexpr Color operator*(Color x, Color y)
{
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color x, float s)
{
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
constexpr Color operator*(float s, Color x)
{
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
constexpr Color operator/(Color x, float s)
{
    return {x.r / s, x.g / s, x.b / s, x.a / s};
}
/// Approximate: the squared channel difference sums to below 1e-10.
constexpr bool operator==(Color x, Color y)
{
    float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
/// Negation of ==.
constexpr bool operator!=(Color x, Color y)
{
    return !(x == y);
}

/// An RGBA colour with one byte per channel, as stored in images and vertex data.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    /// Transparent black (all channels 0).
    constexpr Color32() = default;
    /// From components.
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}

    /// Same as Color::ToColor32.
    static Color32 FromColor(Color color) { return color.ToColor32(); }
    /// Same as Color::FromColor32.
    Color ToColor() const { return Color::FromColor32(*this); }
    /// Interpolates every channel with t clamped to [0, 1], rounding to the nearest byte.
    static Color32 Lerp(Color32 x, Color32 y, float t);
    /// Text like "RGBA(255, 128, 0, 255)".
    std::string ToString() const;
};

/// Exact equality of every component.
constexpr bool operator==(Color32 x, Color32 y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
/// Negation of ==.
constexpr bool operator!=(Color32 x, Color32 y)
{
    return !(x == y);
}

}  // namespace engine
