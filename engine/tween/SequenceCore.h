#pragma once
// Internal to engine/tween: a timeline of owned tweens and callbacks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// A tween whose pass is a timeline. It owns the tweens placed in it; their slots (handles) stay
/// valid while it lives and are released by the tween system when the sequence is killed.
class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0.0;                   // start time in the timeline
        double span = 0.0;                 // the tween's delay plus passes; 0 for a callback
        std::unique_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
    };

    bool IsSequence() const override { return true; }
    void Apply(int loopIndex, double loopPosition) override;
    void Rewind() override;

    /// Places an owned tween at `at`; grows the duration to cover it.
    void Place(double at, std::unique_ptr<TweenCore> tween);
    /// Places a callback at `at`; grows the duration to reach it.
    void PlaceCallback(double at, std::function<void()> callback);
    /// Moves every item later by `seconds` and grows the duration by as much.
    void Shift(double seconds);
    /// True when `core` is this sequence or placed in it at any depth.
    bool Contains(const TweenCore* core) const;

    std::vector<Item> items;  // kept sorted by start time, stable for equal times
    double lastPlaced = 0.0;  // where Join places

private:
    void RewindItems();
    /// Moves the timeline from `from` to `to` (either direction): callbacks in between run in time
    /// order, with the tweens brought up to each callback's time first.
    void Sweep(double from, double to);
    /// Brings the tweens to timeline time `to`; forward only the first `count` items.
    void MoveTweens(double to, bool forward, size_t count);

    int lastLoop_ = 0;
    double lastTime_ = -1.0;  // before the start: a callback at 0 still runs
};

}  // namespace engine::detail
