#pragma once

namespace engine {

template <class T>
class TypeBuilder;

/// Padding inside a rectangle, in UI units: {"left": 0, "right": 0, "top": 0, "bottom": 0}.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    /// Left plus right, and top plus bottom.
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<RectOffset>& t);
};

}  // namespace engine
