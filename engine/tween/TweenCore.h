#pragma once
// Internal to engine/tween: the state every tween shares and its clock. Other rooms use Tween.h.
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/SlabPool.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

class SequenceCore;

/// A tween's state flags, one bit each in one byte, so the walk tests them with one load.
struct TweenState {
    bool killed : 1 = false;
    bool completed : 1 = false;
    bool completeRequested : 1 = false;
    bool restartRequested : 1 = false;
    bool ignoreTimeScale : 1 = false;
    bool playing : 1 = true;
    bool started : 1 = false;
    bool inUpdate : 1 = false;
};
static_assert(sizeof(TweenState) == 1, "a tween's state flags are one byte");

/// A tween's small settings, next to its state flags in the block's first bytes.
struct TweenSettings {
    /// The value tweens the frame walk applies without a virtual call (see TweenSystem::Tick).
    enum class Kind : uint8_t { Other, Float, Vector2, Vector3, Color };

    Ease ease = Ease::Unset;  // Unset: the system's default, resolved when the tween is added
    // Bit fields, so the settings take three bytes and the tween's pass index fits beside them.
    Kind kind : 3 = Kind::Other;
    LoopType loopType : 2 = LoopType::Restart;
    UpdateType updateType : 1 = UpdateType::Normal;
    bool snapping : 1 = false;
    bool curved : 1 = false;  // eased by the extras' curve
    bool relative : 1 = false;
    bool isFrom : 1 = false;
    bool autoKill : 1 = true;
    bool restartWithDelay : 1 = true;
    bool hasUpdateCallback : 1 = false;  // the extras hold an OnUpdate callback
};
static_assert(sizeof(TweenSettings) == 3, "a tween's settings are three bytes");

/// One tween's settings, state and clock. The base itself is the valueless tween behind delayed
/// calls; value tweens and sequences override Capture/Apply/Rewind. The walk reads the front of
/// a block only; what it seldom needs lives in a separate cold block, so a float tween is 64
/// bytes and blocks of one size lie back to back in the pool.
class TweenCore : public TweenState, public TweenSettings, public SlabPooled {
public:
    struct Cold;

    /// Frame deltas are floats summed in doubles; a pass that ends within this many seconds counts as
    /// ended, so four frames of 0.25 s finish a one-second tween exactly.
    static constexpr double kPassEpsilon = 1e-6;

    TweenCore() : cold(std::make_unique<Cold>()) {}
    /// A tween whose cold block is `coldBlock` (a value tween's, with its getter).
    explicit TweenCore(std::unique_ptr<Cold> coldBlock) : cold(std::move(coldBlock)) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    /// True for SequenceCore.
    virtual bool IsSequence() const { return false; }
    /// Reads the start value (and works out the end value) when the tween starts.
    virtual void Capture() {}
    /// Writes the value of pass `loopIndex` at `loopPosition` seconds into that pass (0..duration).
    virtual void Apply(int loopIndex, double loopPosition) {}
    /// Puts the tween back at time 0 without callbacks (value at its start when it had started).
    virtual void Rewind();
    /// Turns a not yet started value tween into a from-tween; false when the tween cannot.
    virtual bool MakeFrom(bool relativeFrom) { return false; }
    /// Re-derives a from-tween's start after SetRelative changed.
    virtual void RefreshFrom() {}

    /// True when the tween has no target or its target still lives.
    bool TargetAlive() const { return cold->targetHandle == 0 || Object::Resolve(cold->targetHandle) != nullptr; }
    /// Play time at which pass `passIndex` began.
    double PassStart() const { return double(passIndex) * double(duration); }
    /// Delay plus all passes; infinity for endless loops.
    double Span() const;
    /// The eased, direction-applied fraction of pass `loopIndex` at `loopPosition` seconds.
    float Fraction(int loopIndex, double loopPosition) const
    {
        float u = duration > 0.0f ? float(loopPosition / double(duration)) : 1.0f;
        u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
        return Shape(loopIndex, u);
    }
    /// Fraction for a position inside a pass of a positive duration, where it already lies in 0..1.
    [[gnu::always_inline]] float FractionInPass(int loopIndex, double loopPosition) const
    {
        return Shape(loopIndex, float(loopPosition / double(duration)));
    }
    /// The eased, direction-applied fraction of pass `loopIndex` at the plain fraction `u` (0..1).
    /// The walk's steps are kept inline whatever the link-time inliner decides: as calls they cost
    /// the walk about a sixth more.
    [[gnu::always_inline]] float Shape(int loopIndex, float u) const
    {
        if (loopType == LoopType::Yoyo && (loopIndex & 1)) u = 1.0f - u;
        if (curved) return Easing::Evaluate(*cold->extras->curve, u);
        if (ease == Ease::Linear) return u;
        // Only the back and elastic eases read their shape, kept with the extras.
        if (ease >= Ease::InBack && ease <= Ease::InOutElastic) return Easing::Evaluate(ease, u, Overshoot(), Period());
        return Easing::Evaluate(ease, u);
    }
    /// Moves the clock to `time` seconds since play began (delay included), writing the value and
    /// running the callbacks passed on the way forward. `forceEnd` jumps to the end of the last pass
    /// (of the current pass for endless loops). Stops early once the tween is killed.
    void Goto(double time, bool forceEnd);
    /// Moves the clock `delta` seconds on (see Goto); the common case, inside the pass of the last
    /// update, is handled here without the full bookkeeping.
    void Advance(double delta)
    {
        const double time = position + delta;
        if (started && duration > 0.0f && !killed) {
            const double play = time - double(delay);
            const double passStart = PassStart();
            if (play >= passStart && play + kPassEpsilon < passStart + double(duration)) {
                position = time;
                Apply(passIndex, play - passStart);
                if (!killed) FireUpdate();
                return;
            }
        }
        Goto(time, false);
    }
    /// Advance for a final class `Self` whose ApplyInPass the fast path calls directly.
    /// `KnownRunning`: the caller has seen the tween started and not killed, so those flags are not
    /// read again. A zero duration never passes the in-pass test, so it needs no test of its own.
    template <class Self, bool KnownRunning = false>
    [[gnu::always_inline]] void AdvanceAs(double delta)
    {
        const double time = position + delta;
        if (KnownRunning || (started && !killed)) {
            const double play = time - double(delay);
            const double passStart = PassStart();
            if (play >= passStart && play + kPassEpsilon < passStart + double(duration)) {
                position = time;
                static_cast<Self*>(this)->Self::ApplyInPass(passIndex, play - passStart);
                if (hasUpdateCallback && !killed) FireUpdate();
                return;
            }
        }
        Goto(time, false);
    }
    /// The state flags as one byte.
    uint8_t StateBits() const { return std::bit_cast<uint8_t>(static_cast<const TweenState&>(*this)); }
    /// StateBits of a started tween playing on scaled time that has nothing asked of it.
    static constexpr uint8_t kRunningOnScaledTime =
        std::bit_cast<uint8_t>(TweenState{.playing = true, .started = true});
    /// The `inUpdate` flag in StateBits.
    static constexpr uint8_t kInUpdateBit = std::bit_cast<uint8_t>(TweenState{.playing = false, .inUpdate = true});
    /// Sets every state flag at once from StateBits form.
    void SetStateBits(uint8_t bits) { static_cast<TweenState&>(*this) = std::bit_cast<TweenState>(bits); }
    /// The flags that leave work for the system after a step.
    static constexpr uint8_t kSettleBits = std::bit_cast<uint8_t>(TweenState{
        .killed = true, .completed = true, .completeRequested = true, .restartRequested = true, .playing = false});
    /// True when a step left work for the system: the tween ended, was killed, or asked (from a
    /// callback) to complete or restart.
    bool NeedsSettling() const { return (StateBits() & kSettleBits) != 0; }
    /// Runs `callback` when set, logging instead of letting an exception out.
    void Fire(const std::function<void()>& callback);

    /// The callbacks and identifier of a tween; allocated on first use, so plain tweens stay small
    /// and the per-frame walk touches fewer cache lines.
    /// Also what few tweens set: a curve or a shape for the back and elastic eases, and the
    /// sequence a tween is placed in.
    struct Extras {
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
        TweenId id;
        std::unique_ptr<AnimationCurve> curve;  // set when `curved`
        float overshoot = Easing::DefaultOvershoot;
        float period = 0.0f;
        SequenceCore* owner = nullptr;
    };
    /// What the walk seldom reads: the target, the loop counts and the extras; a value tween
    /// adds its getter and end value.
    struct Cold : SlabPooled {
        virtual ~Cold() = default;
        uint64_t targetHandle = 0;
        int loops = 1;
        int completedLoops = 0;
        uint32_t slot = 0;               // the tween's place in the system's handle table
        std::unique_ptr<Extras> extras;  // made on first use
    };
    /// The extras, made on first use.
    Extras& EnsureExtras();
    /// The sequence this tween is placed in, or null.
    SequenceCore* Owner() const { return cold->extras ? cold->extras->owner : nullptr; }
    float Overshoot() const { return cold->extras ? cold->extras->overshoot : Easing::DefaultOvershoot; }
    float Period() const { return cold->extras ? cold->extras->period : 0.0f; }
    /// True when the tween's identifier equals `id` (no identifier equals the empty one).
    bool HasId(const TweenId& id) const;
    /// Runs the callback `which` when set (see Fire).
    void Fire(std::function<void()> Extras::*which)
    {
        if (cold->extras && cold->extras.get()->*which) Fire(cold->extras.get()->*which);
    }
    /// Runs OnUpdate's callback when one is set.
    void FireUpdate()
    {
        if (hasUpdateCallback) Fire(cold->extras->onUpdate);
    }
    /// Sets OnUpdate's callback.
    void SetUpdateCallback(std::function<void()> callback);

    // The per-frame walk of a float tween reads these fields and the value tweener's start, change
    // and setter right after them (see ValueTweener); the cold block only on a pass's end.
    int passIndex = 0;      // beside the settings' three bytes
    double position = 0.0;  // seconds since play began, delay included
    float delay = 0.0f;
    float duration = 0.0f;
    std::unique_ptr<Cold> cold;
};

}  // namespace engine::detail
