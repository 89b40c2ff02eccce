/*
 * Turns a point in time into a pass, a position within it and the callbacks that are due. Goto
 * stores the new position, captures the start value on the first move past the delay, works out
 * the pass, applies the value, then fires the update, step and complete callbacks in that order.
 * Derived tweens supply Capture and Apply. A callback may kill the tween, so the killed flag is
 * tested again before going on.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

namespace engine::detail {

double TweenCore::Span() const
{
    if (cold->loops < 0 && duration > 0.0f) return std::numeric_limits<double>::infinity();
    // A loop count of 0 counts as one pass: delay 0.5, duration 2 and 3 loops give 6.5 seconds. An
    // endless tween of zero duration also lands here and spans just its delay.
    return double(delay) + double(duration) * double(cold->loops < 1 ? 1 : cold->loops);
}

void TweenCore::Rewind()
{
    // Before the start nothing has been captured to write. The started flag stays set, so a replay
    // keeps the captured value and does not fire onStart again.
    if (started) Apply(0, 0.0);
    position = 0.0;
    passIndex = 0;
    cold->completedLoops = 0;
    completed = false;
}

void TweenCore::Goto(double time, bool forceEnd)
{
    if (killed) return;
    if (!forceEnd && started && time >= position && duration > 0.0f) {
        // Moving forward inside the pass of the last update: nothing but the value and OnUpdate.
        const double play = time - double(delay);
        const double passStart = PassStart();
        if (play >= passStart && play + kPassEpsilon < passStart + double(duration)) {
            position = time;
            Apply(passIndex, play - passStart);
            if (!killed) FireUpdate();
            return;
        }
    }
    if (time < 0.0) time = 0.0;
    const double previous = position;
    // Equal times count as forward, so completing at the current position still fires the step and
    // complete callbacks.
    const bool forward = time >= previous;
    position = time;

    if (!forceEnd && time + kPassEpsilon < double(delay)) {
        // Moved back before the start (a sequence playing backward): show the start value.
        if (started && !forward) Apply(0, 0.0);
        cold->completedLoops = 0;
        completed = false;
        return;
    }
    if (!started) {
        started = true;
        Capture();
        Fire(&Extras::onStart);
        if (killed) return;
    }

    const double play = std::max(0.0, time - double(delay));
    const bool endless = cold->loops < 0;
    const int passes = cold->loops < 1 ? 1 : cold->loops;
    int loopIndex = 0;
    double loopPosition = 0.0;
    int doneLoops = 0;
    bool done = false;
    if (duration <= 0.0f) {
        // Nothing to wait for: every pass ends at once (an endless one counts one pass).
        done = true;
        loopIndex = passes - 1;
        doneLoops = passes;
    } else if (forceEnd) {
        done = true;
        // With a duration of 1, an endless tween forced at play time 2.25 ends pass 2, so three
        // loops are done.
        loopIndex = endless ? int(std::floor(play / duration)) : passes - 1;
        loopPosition = duration;
        doneLoops = loopIndex + 1;
    } else if (const double passStart = PassStart(); play >= passStart && play + kPassEpsilon < passStart + duration) {
        // Still inside the pass of the last update: the common case, without a division.
        loopIndex = passIndex;
        loopPosition = play - passStart;
        doneLoops = loopIndex;
    } else {
        // With a duration of 1 and 3 loops, play time 2.25 gives pass 2 at 0.25; play time 3 gives
        // n = 3 and finishes.
        const double n = std::floor((play + kPassEpsilon) / duration);
        if (!endless && n >= passes) {
            done = true;
            loopIndex = passes - 1;
            loopPosition = duration;
            doneLoops = passes;
        } else {
            loopIndex = int(n);
            loopPosition = std::max(0.0, play - n * duration);
            doneLoops = loopIndex;
            passIndex = loopIndex;  // PassStart() is now n * duration
        }
    }
    if (done && endless) cold->loops = doneLoops;  // a forced end turns the endless tween into a finite one

    Apply(loopIndex, loopPosition);
    if (killed) return;
    FireUpdate();
    if (killed) return;
    if (forward) {
        // A step that jumps several passes fires once for each of them.
        while (cold->completedLoops < doneLoops) {
            ++cold->completedLoops;
            Fire(&Extras::onStepComplete);
            if (killed) return;
        }
        if (done && !completed) {
            completed = true;
            Fire(&Extras::onComplete);
        }
    } else {
        // Lowered without callbacks, so passes played again fire again.
        cold->completedLoops = doneLoops;
        if (!done) completed = false;
    }
}

TweenCore::Extras& TweenCore::EnsureExtras()
{
    if (!cold->extras) cold->extras = std::make_unique<Extras>();
    return *cold->extras;
}

void TweenCore::SetUpdateCallback(std::function<void()> callback)
{
    // Read before the move empties the callback. FireUpdate relies on this flag alone and uses the
    // extras without a null test.
    hasUpdateCallback = bool(callback);
    EnsureExtras().onUpdate = std::move(callback);
}

bool TweenCore::HasId(const TweenId& id) const
{
    return cold->extras ? cold->extras->id == id : id.IsEmpty();
}

void TweenCore::Fire(const std::function<void()>& callback)
{
    if (!callback) return;
    CallGuarded("A tween callback failed", callback, nullptr, " with an unknown error.");
}

}  // namespace engine::detail
