#pragma once
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

/// Operations over all tweens of the running engine, and delayed calls. Each reaches the engine's
/// TweenSystem (Engine::Current()->GetSystem<TweenSystem>()); without one they do nothing and
/// answer 0/false/an empty handle.
///
/// Target and identifier operations match the tweens that run on their own (sequences included,
/// by their own target or identifier), not the tweens placed inside a sequence.
class Tweens {
public:
    /// Runs `callback` once after `delay` seconds, on unscaled time when `ignoreTimeScale` is true
    /// (it then runs at time scale 0 too), else on scaled time. Never inside this call, even with a
    /// delay of 0: at the earliest in the next update of the tween system (see Tween.h for when that
    /// is). Returns the handle of the underlying tween (kill it to cancel; SetTarget ties it to an
    /// object whose death cancels it silently). Cleared by ClearAll.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

    /// Kills every tween whose target is `target`. With `complete` false (the default) the values
    /// stay where they are and OnComplete does not run. Returns the number of tweens killed.
    static int KillTarget(const Object* target, bool complete = false);
    /// Kills every tween whose identifier equals `id`, as KillTarget. Returns the number killed.
    static int KillId(const TweenId& id, bool complete = false);
    /// Kills every tween and delayed call, as KillTarget (OnKill runs). Returns the number killed.
    static int KillAll(bool complete = false);
    /// Completes every tween of `target` (end values, OnComplete). Returns the number completed.
    static int CompleteTarget(const Object* target);
    /// Completes every tween whose identifier equals `id`. Returns the number completed.
    static int CompleteId(const TweenId& id);
    /// True when some active tween has target `target` (with `playingOnly`, only unpaused ones).
    static bool IsTweening(const Object* target, bool playingOnly = false);
    /// True when some active tween has identifier `id` (with `playingOnly`, only unpaused ones).
    static bool IsTweeningId(const TweenId& id, bool playingOnly = false);
    /// Removes every tween, sequence and delayed call at once, running no callback at all. Tweens
    /// made after this call (even by the callback that made it) are kept.
    static void ClearAll();
    /// Number of active tweens running on their own (sequences count once, delayed calls count).
    static int ActiveCount();

    /// The ease that tweens take when none is set (initially OutQuad). Sequences and delayed calls
    /// are Linear and shakes Linear regardless.
    static Ease DefaultEase();
    /// Changes the default ease for tweens made from now on (Unset is ignored).
    static void SetDefaultEase(Ease ease);
};

}  // namespace engine
