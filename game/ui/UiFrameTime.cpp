/*
 * Picks the frame time by testing for a scale of exactly 0, so slow motion at 0.1 still gets
 * scaled time.
 */
#include "game/ui/UiFrameTime.h"

#include "engine/core/Time.h"
#include "game/core/TimeManager.h"

namespace game {

float FreezeAwareDeltaTime()
{
    return TimeManager::scale() != 0.0f ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
}

}  // namespace game
