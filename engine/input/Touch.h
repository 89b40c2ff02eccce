#pragma once
#include "engine/math/Vector2.h"

namespace engine {

/// Where a finger is in its life: it began this frame, moved, held still, lifted or was cancelled.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen as seen during a frame. Positions are screen pixels, origin at the
/// bottom-left corner, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;     ///< where the finger first touched
    Vector2 deltaPosition;   ///< movement since the previous frame
    float deltaTime = 0.0f;  ///< seconds since the touch last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
