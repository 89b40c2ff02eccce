#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

/// The engine system that owns and updates every tween. Normal tweens update in OnUpdate, late
/// tweens in OnLateUpdate (see Tween.h for the exact frame points). Game code reaches it through
/// Tween, Sequence, TransformTween and Tweens; this interface is for those and for the room's tests.
///
/// Safety while walking: new tweens wait in a pending list that joins the walk at the next update
/// point; kills only mark a tween (its handle reads inactive at once) and the memory goes when no
/// tween code runs any more; a tween's own Complete/Restart from inside its callbacks is carried
/// out right after the callback's update step.
class TweenSystem : public EngineSystem {
public:
    /// A system reading its clocks from `engine`.
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    /// The system of the running engine, or null.
    static TweenSystem* Current();

    /// Updates the normal tweens.
    void OnUpdate() override;
    /// Updates the late tweens.
    void OnLateUpdate() override;

    /// Takes ownership of a new tween, gives it the default settings of a new tween (ease), and
    /// queues it; returns its handle.
    Tween Add(std::unique_ptr<detail::TweenCore> core);
    /// As Add, for a sequence.
    Sequence AddSequence(std::unique_ptr<detail::SequenceCore> core);
    /// The live tween behind a handle (placed in a sequence or not), or null.
    detail::TweenCore* Resolve(uint32_t index, uint64_t serial) const;

    /// Kills a tween running on its own: with `complete` it completes first; with `runOnKill` OnKill runs.
    void Kill(detail::TweenCore& core, bool complete, bool runOnKill = true);
    /// Completes a tween running on its own (deferred to the end of its update step when called from
    /// inside it); kills it afterwards unless auto-kill is off.
    void Complete(detail::TweenCore& core);
    /// Restarts a tween running on its own (deferred like Complete).
    void Restart(detail::TweenCore& core, bool includeDelay);
    /// Moves `child` (running on its own, not started) into `sequence` at `at` seconds (or, with
    /// `prepend`, at 0 shifting the rest). Returns false with a warning when that is not allowed.
    bool Adopt(detail::SequenceCore& sequence, detail::TweenCore& child, double at, bool prepend);

    /// See Tweens.
    int KillTarget(uint64_t targetHandle, bool complete);
    int KillId(const TweenId& id, bool complete);
    int KillAll(bool complete);
    int CompleteTarget(uint64_t targetHandle);
    int CompleteId(const TweenId& id);
    bool IsTweening(uint64_t targetHandle, bool playingOnly) const;
    bool IsTweeningId(const TweenId& id, bool playingOnly) const;
    void ClearAll();
    int ActiveCount() const;
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease);
    /// A tween's target changed: the walks look at every target again.
    void ForgetTargetsSeen() { targetsSeenAt_ = {kTargetsUnseen, kTargetsUnseen}; }
    /// A fresh seed for a shake from the system's generator.
    uint64_t NextShakeSeed();

private:
    struct Slot {
        detail::TweenCore* core = nullptr;
        uint64_t serial = 0;
    };

    void Walk(UpdateType type);
    /// `checkTarget`: the target may have died since the list's targets were last found alive.
    inline void Tick(detail::TweenCore& core, float scaledDelta, float unscaledDelta, bool checkTarget);
    /// Steps the tween of one entry of the walked list (see targetsSeenAt_).
    inline void Visit(std::unique_ptr<detail::TweenCore>& entry, UpdateType type, float scaled, float unscaled,
                      uint64_t targetsSeenAt);
    /// Runs a tween's own deferred Complete/Restart requests and its auto-kill.
    void Settle(detail::TweenCore& core);
    void DoRestart(detail::TweenCore& core, bool includeDelay);
    void MergePending();
    /// Frees killed tweens when no tween code is running.
    void Compact();
    /// Gives `core` a slot; returns its handle's serial.
    uint64_t Register(detail::TweenCore& core);
    void ReleaseSlots(detail::TweenCore& core);
    /// Every tween running on its own that is still alive, in order (pending ones last).
    std::vector<detail::TweenCore*> LiveTopLevel() const;
    int KillMatching(const std::function<bool(const detail::TweenCore&)>& match, bool complete);

    Engine& engine_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // One list per UpdateType, so each walk only touches its own tweens.
    std::array<std::vector<std::unique_ptr<detail::TweenCore>>, 2> active_;
    std::vector<std::unique_ptr<detail::TweenCore>> pending_;
    // Per list, Object::Deaths() when a walk last found every target of the list alive; a tween
    // joining the list or given a new target unsets it.
    static constexpr uint64_t kTargetsUnseen = ~uint64_t(0);
    std::array<uint64_t, 2> targetsSeenAt_{kTargetsUnseen, kTargetsUnseen};
    int busy_ = 0;        // depth of tween code running (walks and synchronous controls)
    bool dirty_ = false;  // some list holds a killed tween or a hole
    Ease defaultEase_ = Ease::OutQuad;
    uint64_t shakeSeed_ = 0x5eed;
};

}  // namespace engine
