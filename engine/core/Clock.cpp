/*
 * Reads the monotonic clock in seconds and paces the engine's frames against whichever clock it is
 * given. Each pass waits for its tick, then steps by the time that really passed, so a late frame
 * gets a longer step.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {

double SteadyClock::Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::WaitUntil(double time)
{
    double wait = time - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void RunFrames(Engine& engine, Clock& clock, double seconds, double frameDelta)
{
    if (frameDelta <= 0) frameDelta = 1.0 / 60.0;
    const double start = clock.Now();
    double last = start;
    int64_t frame = 0;
    while (!engine.QuitRequested()) {
        double elapsed = last - start;
        // The slack absorbs rounding: 1 second at 1/60 on a virtual clock ends after 60 frames,
        // without a sliver of a 61st.
        if (elapsed + 1e-9 >= seconds) break;
        ++frame;
        // Ticks are counted from the start, so a slow frame does not push every later one back.
        double tick = start + std::min(seconds, frame * frameDelta);
        clock.WaitUntil(tick);
        double now = clock.Now();
        engine.Step(now - last);
        last = now;
    }
}

}  // namespace engine
