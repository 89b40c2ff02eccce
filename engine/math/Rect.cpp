/*
 * Answers half-open point tests and strict overlap tests on rectangles, working on flipped copies
 * when negative sizes are allowed.
 */
#include "engine/math/Rect.h"

#include <cstdio>

namespace engine {

namespace {

Rect WithPositiveSize(Rect r)
{
    if (r.width < 0.0f) {
        // Must run before the sign flips: x 5, width -3 becomes x 2, width 3, the same span.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0.0f) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

}  // namespace

bool Rect::Contains(Vector2 point, bool allowInverse) const
{
    Rect r = allowInverse ? WithPositiveSize(*this) : *this;
    // Without allowInverse, a zero or negative size matches no point.
    return point.x >= r.XMin() && point.x < r.XMax() && point.y >= r.YMin() && point.y < r.YMax();
}

bool Rect::Overlaps(Rect other, bool allowInverse) const
{
    Rect a = allowInverse ? WithPositiveSize(*this) : *this;
    Rect b = allowInverse ? WithPositiveSize(other) : other;
    // Spans 0..2 and 2..4 fail, as 2 < 2 is false.
    return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
}

std::string Rect::ToString() const
{
    char text[160];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", static_cast<double>(x),
                  static_cast<double>(y), static_cast<double>(width), static_cast<double>(height));
    return text;
}

}  // namespace engine
