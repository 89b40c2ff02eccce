/*
 * Holds the items of a sequence sorted by start time and plays them as its own time moves. Apply
 * turns the eased pass fraction into a timeline time and sweeps from the last time to it; Sweep
 * fires the callbacks on the way and has MoveTweens bring the child tweens to each point in
 * between. The state between calls is lastTime_ and lastLoop_, where a time of -1 means that even
 * items at 0 are still ahead.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::detail {

namespace {
// Slack in seconds for a timeline time that rounding leaves just short of a tween's start.
constexpr double kEpsilon = 1e-9;
}

void SequenceCore::Place(double at, std::unique_ptr<TweenCore> tween)
{
    if (tween->cold->loops < 0) tween->cold->loops = 1;  // an endless pass would never let the timeline end
    Item item;
    item.at = at;
    item.span = tween->Span();
    item.tween = std::move(tween);
    duration = float(std::max(double(duration), at + item.span));
    lastPlaced = at;
    // Items at the same time keep the order they were placed in, which Sweep relies on to run a
    // callback before the tweens placed after it.
    auto pos = std::upper_bound(items.begin(), items.end(), at, [](double t, const Item& i) { return t < i.at; });
    items.insert(pos, std::move(item));
}

void SequenceCore::PlaceCallback(double at, std::function<void()> callback)
{
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    duration = float(std::max(double(duration), at));
    auto pos = std::upper_bound(items.begin(), items.end(), at, [](double t, const Item& i) { return t < i.at; });
    items.insert(pos, std::move(item));
}

void SequenceCore::Shift(double seconds)
{
    for (auto& item : items) item.at += seconds;
    duration = float(double(duration) + seconds);
    lastPlaced += seconds;
}

bool SequenceCore::Contains(const TweenCore* core) const
{
    if (core == this) return true;
    for (const auto& item : items) {
        if (!item.tween) continue;
        if (item.tween.get() == core) return true;
        if (item.tween->IsSequence() && static_cast<const SequenceCore*>(item.tween.get())->Contains(core)) return true;
    }
    return false;
}

void SequenceCore::Apply(int loopIndex, double loopPosition)
{
    const double length = duration;
    // With a length of 4, going from 3.5 into the next pass at 0.5 sweeps 3.5 to 4 first. Restart
    // then rewinds and sweeps -1 to 0.5, firing a callback at 0 again; Yoyo turns round at 4.
    const double local = length > 0.0 ? double(Fraction(loopIndex, loopPosition)) * length : 0.0;
    if (loopIndex != lastLoop_) {
        // Finish the pass that ended, then begin the new one where the loop type wants it.
        const bool previousBackward = loopType == LoopType::Yoyo && (lastLoop_ & 1);
        const double passEnd = previousBackward ? 0.0 : length;
        Sweep(lastTime_, passEnd);
        if (killed) return;
        if (loopType == LoopType::Yoyo) {
            lastTime_ = passEnd;
        } else {
            RewindItems();
            lastTime_ = -1.0;
        }
        lastLoop_ = loopIndex;
    }
    Sweep(lastTime_, local);
    lastTime_ = local;
}

void SequenceCore::Rewind()
{
    RewindItems();
    lastLoop_ = 0;
    lastTime_ = -1.0;
    position = 0.0;
    passIndex = 0;
    cold->completedLoops = 0;
    completed = false;
}

void SequenceCore::RewindItems()
{
    // Latest first, so that where several tweens drive one value, the earliest is rewound last.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->tween && !it->tween->killed) it->tween->Rewind();
}

// Going forward counts a callback at `to` but not at `from`, and going backward does the same, so
// a callback exactly at a Yoyo turning point fires once. Tweens are brought to each callback's
// time before it fires. The callback may kill the sequence, hence the checks after each step.
void SequenceCore::Sweep(double from, double to)
{
    if (to >= from) {
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (item.tween || !(from < item.at && item.at <= to)) continue;
            // Only what was placed before the callback: a tween placed after it at the same time
            // starts after it runs.
            MoveTweens(item.at, true, i);
            if (killed) return;
            Fire(item.callback);
            if (killed) return;
        }
        MoveTweens(to, true, items.size());
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->tween || !(to <= it->at && it->at < from)) continue;
            MoveTweens(it->at, false, items.size());
            if (killed) return;
            Fire(it->callback);
            if (killed) return;
        }
        MoveTweens(to, false, items.size());
    }
}

void SequenceCore::MoveTweens(double to, bool forward, size_t count)
{
    auto move = [&](Item& item) {
        TweenCore* child = item.tween.get();
        if (!child || child->killed) return;
        double target;
        if (forward) {
            if (to + kEpsilon < item.at) return;
            target = std::min(to - item.at, item.span);
            const bool atEnd = target >= item.span;
            // Already there, so nothing to do, unless the tween stands at its end without being
            // completed: a tween of zero span has position 0 and target 0 and still needs its
            // Goto.
            if (child->started && child->position >= target && (!atEnd || child->completed)) return;
        } else {
            // Going backward, a tween that never started has nothing to undo.
            if (!child->started) return;
            target = std::clamp(to - item.at, 0.0, item.span);
            if (child->position <= target) return;
        }
        if (!child->TargetAlive()) {
            child->killed = true;  // its target died: silently out of the timeline
            return;
        }
        child->inUpdate = true;
        child->Goto(target, false);
        child->inUpdate = false;
    };
    // `count` limits only the forward run; backward, all items are visited, latest first.
    if (forward) {
        for (size_t i = 0; i < count && i < items.size(); ++i) {
            move(items[i]);
            if (killed) return;
        }
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            move(*it);
            if (killed) return;
        }
    }
}

}  // namespace engine::detail
