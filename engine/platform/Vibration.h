#pragma once

namespace engine {

/// Device vibration through the running platform's device, which records each request.
class Vibration {
public:
    /// One short vibration (nothing when no platform runs).
    static void Vibrate();
    /// How many vibrations the device recorded since the engine started (0 when no platform runs).
    static int Count();
};

}  // namespace engine
