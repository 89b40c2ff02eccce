/*
 * Queues lines on the current RenderSystem and reads them back. DrawLine appends to pendingLines
 * and LastDrawn copies from drawnLines; with no current system, lines are dropped and the queries
 * report none.
 */
#include "engine/render/LineDrawing.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineDrawing::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration)
{
    RenderSystem* sys = RenderSystem::Current();
    if (!sys) return;
    // Stores an absolute end time: at unscaled time 12, a duration of 3 gives 15, and a negative
    // duration counts as 0.
    sys->pendingLines.push_back({start, end, color, double(Time::UnscaledTime()) + std::max(duration, 0.0f)});
}

void LineDrawing::DrawRay(const Vector3& origin, const Vector3& direction, const Color& color, float duration)
{
    DrawLine(origin, origin + direction, color, duration);
}

std::vector<LineDrawing::Drawn> LineDrawing::LastDrawn()
{
    std::vector<Drawn> out;
    if (RenderSystem* sys = RenderSystem::Current())
        for (auto& l : sys->drawnLines) out.push_back({l.start, l.end, l.color});
    return out;
}

int LineDrawing::PendingCount()
{
    RenderSystem* sys = RenderSystem::Current();
    return sys ? int(sys->pendingLines.size()) : 0;
}

}  // namespace engine
