#pragma once
#include <cstdint>

namespace engine {

/// The engine's clocks for the current frame. Written by the engine; read through Time.
struct TimeState {
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // unscaled seconds since start
    double realtime = 0;          // real seconds since start (the driver's clock)
    double fixedTime = 0;         // scaled time of the last fixed step
    float deltaTime = 0;          // scaled length of this frame
    float unscaledDeltaTime = 0;  // unscaled length of this frame
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longest scaled frame fed to the fixed steps
    float timeScale = 1;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

/// Static read access to the running engine's clocks (zeros when no engine runs).
class Time {
public:
    /// Scaled length of this frame; the fixed step length inside FixedUpdate.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Scaled seconds since start (the fixed time inside FixedUpdate).
    static float GetTime();
    static double GetTimeAsDouble();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    static int64_t FrameCount();
    static float TimeScale();
    /// Sets the time scale (clamped at 0 from below). The game keeps a single writer of it.
    static void SetTimeScale(float scale);
};

}  // namespace engine
