#pragma once

namespace engine {

class Engine;

/// The time source that drives the frame loop: virtual for tests and fast headless runs, steady for
/// real-time runs.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since some fixed point.
    virtual double Now() = 0;
    /// Returns once Now() has reached `time` (a virtual clock jumps there; a steady one sleeps).
    virtual void WaitUntil(double time) = 0;
};

/// A clock that only moves when told: every run on it is as fast as the machine allows and repeatable.
class VirtualClock : public Clock {
public:
    double Now() override { return now_; }
    void WaitUntil(double time) override
    {
        if (time > now_) now_ = time;
    }
    void Advance(double seconds)
    {
        if (seconds > 0) now_ += seconds;
    }

private:
    double now_ = 0;
};

/// The machine's monotonic clock.
class SteadyClock : public Clock {
public:
    double Now() override;
    void WaitUntil(double time) override;
};

/// Runs frames of `frameDelta` on `clock` until `seconds` have passed on it or quit was asked; each
/// frame's length is what the clock says passed since the last one.
void RunFrames(Engine& engine, Clock& clock, double seconds, double frameDelta = 1.0 / 60.0);

}  // namespace engine
