#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Immediate-mode lines: drawn by a call, shown by the next render, then gone unless a duration keeps
/// them. Headless, the lines are state that tests and tools read.
class LineDrawing {
public:
    /// A line from `start` to `end` shown for `duration` seconds of unscaled time (at least one frame).
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::White(),
                         float duration = 0.0f);
    /// A line from `origin` to `origin + direction`.
    static void DrawRay(const Vector3& origin, const Vector3& direction, const Color& color = Color::White(),
                        float duration = 0.0f);
    /// The lines the last render showed, each as start, end and colour.
    struct Drawn {
        Vector3 start, end;
        Color color;
    };
    static std::vector<Drawn> LastDrawn();
    /// Lines drawn since the last render.
    static int PendingCount();
};

}  // namespace engine
