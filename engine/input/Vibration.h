#pragma once

namespace engine {

/// Device vibration. This platform records each request (InputSystem::Vibrations) for tests.
class Vibration {
public:
    /// One short vibration.
    static void Vibrate();
    /// How many vibrations were asked for since the engine started.
    static int Count();
};

}  // namespace engine
