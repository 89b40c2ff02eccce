/*
 * Counts updates over windows of real time and shows the resulting rate in a text.
 */
#include "game/tools/ShowTestInfo.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

void ShowTestInfo::Reflect(engine::TypeBuilder<ShowTestInfo>& t)
{
    t.Field("info", &ShowTestInfo::info);
}

void ShowTestInfo::Awake()
{
    fpsNextPeriod_ = engine::Time::RealtimeSinceStartupAsDouble() + fpsMeasurePeriod;
}

void ShowTestInfo::Update()
{
    ++fpsAccumulator_;
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    if (now <= fpsNextPeriod_) return;
    // 30 updates in a window of 0.5 s give 30 / 0.5 = 60.
    currentFps_ = static_cast<int>(fpsAccumulator_ / fpsMeasurePeriod);
    fpsAccumulator_ = 0;
    // Moves on from the planned end, not from now, so small delays do not add up.
    fpsNextPeriod_ += fpsMeasurePeriod;
    if (engine::Text* text = info.Get()) {
        std::string shown(display);
        shown.replace(shown.find("{0}"), 3, std::to_string(currentFps_));
        text->text = shown;
    }
}
