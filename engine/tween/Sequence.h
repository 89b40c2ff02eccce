#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// A weak handle to a sequence: a tween whose pass is a timeline of tweens, intervals and callbacks.
///
/// - A tween placed in a sequence is owned by it and no longer runs on its own; its handle stays
///   active while the sequence lives but ignores Play/Pause/Restart/Complete/Kill (control the
///   sequence instead). It reads its start value when the sequence's time first reaches it.
/// - Placement: Append puts an item at the current end; Join at the start time of the item placed
///   last (Append, Prepend, Insert or Join); Insert at a given time; Prepend at 0, moving everything
///   else later. A tween takes its own delay plus all its passes of time.
/// - Items are filled in before the sequence starts; later changes are refused with a warning.
/// - Callbacks in the timeline run when the sequence's time passes their point, in time order with
///   the tweens around them; a callback at time 0 runs when the sequence starts.
/// - Loops: Restart replays from the start, Yoyo plays the timeline backward on odd passes (callbacks
///   run on the way back too); Incremental acts as Restart for sequences. The sequence's own ease
///   (Linear by default) warps its timeline.
/// - An empty sequence completes on its first update (OnStart, OnComplete).
/// All Tween settings, callbacks and controls apply to the sequence as a whole.
class Sequence : public Tween {
public:
    /// An empty handle.
    Sequence() = default;
    /// A new empty sequence, playing (empty handle with an error log when no tween system runs).
    static Sequence Create();

    /// Places `tween` at the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Places `tween` at time 0 and moves every item placed so far later by the tween's length.
    Sequence& Prepend(const Tween& tween);
    /// Places `tween` at the start time of the item placed last (0 when none).
    Sequence& Join(const Tween& tween);
    /// Places `tween` at `atSeconds`; the sequence grows when the tween ends after its current end.
    Sequence& Insert(float atSeconds, const Tween& tween);
    /// Adds `seconds` of nothing at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds `seconds` of nothing at the start, moving every item later.
    Sequence& PrependInterval(float seconds);
    /// Places `callback` at the current end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Places `callback` at `atSeconds`; the sequence grows to reach it.
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenSystem;
    Sequence(uint32_t index, uint64_t serial) : Tween(index, serial) {}
};

}  // namespace engine
