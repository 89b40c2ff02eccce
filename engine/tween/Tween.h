#pragma once
// Tweens: values that move from where they stand to an end value over time.
//
// Anything can be tweened through a getter and a setter, tied to an owning target object:
//
//     engine::Tween::To(graphic, [graphic] { return graphic->GetAlpha(); },
//                       [graphic](float a) { graphic->SetAlpha(a); }, 0.0f, 0.5f)
//         .SetDelay(1.0f)
//         .SetEase(engine::Ease::OutQuad)
//         .SetUpdate(true)                       // unscaled time: runs at time scale 0
//         .OnComplete([] { /* ... */ });
//
// The value type is the getter's return type: float, int, Vector2, Vector3, Vector4, Color or
// Quaternion. Euler rotations (ToEuler) and shakes (Shake) have their own factories; TransformTween
// holds the shortcuts for transforms, and room-specific shortcuts (UI rectangles, graphics, ...) are
// thin functions over these factories in their own rooms.
//
// Lifetime and safety
// - The tween system owns every tween. `Tween` is a weak handle: copy it freely; once the tween is
//   killed (finished, stopped, cleared) the handle reads inactive and every call on it does nothing.
// - The target is held as a weak handle too. Before each update of a tween its target is checked;
//   a tween whose target was destroyed is killed without calling anything (no setter, no callback,
//   not even OnKill). Getters, setters and callbacks may therefore capture the target raw. Pass as
//   target the object that the getter and setter touch (for a transform shortcut: the Transform;
//   for a UI rectangle: the rectangle, which is the same object as its transform, so killing the
//   tweens of a transform also stops the tweens of its rectangle). A null target is allowed for
//   tweens that touch nothing that can die.
// - Settings (SetDelay, SetLoops, ...) are read when the tween starts or on each update, so chain them
//   right after creating it. A new tween waits for the next update of the system before it moves,
//   so nothing of it (not even OnStart) runs inside the call that made it; the one exception is
//   From(), which writes the from value at once.
//
// When tweens update (one Engine::Step)
// - Normal tweens update in the tween system's OnUpdate: after every behaviour's Update, after the
//   delayed calls by method name and after the routines of the frame, before LateUpdate.
// - Late tweens (SetUpdate(UpdateType::Late, ...)) update in the system's OnLateUpdate: after every
//   LateUpdate, before rendering.
// - Each tween advances by the frame's scaled delta (Time::DeltaTime), or by the unscaled delta
//   (Time::UnscaledDeltaTime) when it ignores the time scale. At time scale 0 scaled tweens stand
//   still while unscaled ones run on.
// - A tween created during the frame before its update point moves in that same update, by the
//   whole frame's delta. A tween created by a tween callback during an update first moves in the
//   next update of its kind.
// - Callbacks run inside the update, on the main thread, in this order per tween and update:
//   OnStart (once, when the start delay has passed and the start values were read), the value is
//   set, OnUpdate, OnStepComplete (once per finished pass), OnComplete (after the last pass), then
//   OnKill when the finished tween is removed. A callback may create, kill, complete or restart any
//   tween, its own included: structural changes are queued and the walk is never invalidated.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSetter.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenSystem;

/// How a tween with more than one pass repeats.
enum class LoopType : uint8_t {
    Restart,      ///< every pass runs from the start value to the end value
    Yoyo,         ///< passes alternate forward and backward (the backward pass mirrors the forward one)
    Incremental,  ///< every pass continues from where the last ended, adding the change again
};

/// At which point of the frame a tween updates (see the header comment).
enum class UpdateType : uint8_t {
    Normal,  ///< in the system's OnUpdate, after Update, routines and delayed calls by name
    Late,    ///< in the system's OnLateUpdate, after LateUpdate
};

/// How an Euler rotation tween reaches its end angles.
enum class RotateMode : uint8_t {
    Shortest,   ///< each angle turns the short way to the end angle: never more than half a turn per axis
    Beyond360,  ///< the angles move literally from the current ones to the end ones (720 is two turns)
    AddLocal,   ///< the end angles are a turn added to the current rotation about the object's own axes
};

/// The identifier of a tween: none, an object (compared by its handle, so a destroyed object still
/// matches its old tweens), or a text. Converts implicitly from an object pointer or a text.
class TweenId {
public:
    /// No identifier.
    TweenId() = default;
    /// The object `object` as identifier (null gives none).
    TweenId(const Object* object);
    /// The text `text` as identifier (the empty text is a valid identifier, distinct from none).
    TweenId(std::string text) : text_(std::move(text)), hasText_(true) {}
    TweenId(std::string_view text) : text_(text), hasText_(true) {}
    TweenId(const char* text) : text_(text ? text : ""), hasText_(text != nullptr) {}

    /// True when no identifier is set.
    bool IsEmpty() const { return object_ == 0 && !hasText_; }
    /// The object identifier's handle (0 when the identifier is not an object).
    uint64_t ObjectHandle() const { return object_; }
    /// The text identifier ("" when the identifier is not a text).
    const std::string& Text() const { return text_; }
    bool IsText() const { return hasText_; }
    /// Same kind and same object or text. Two empty identifiers are equal.
    bool operator==(const TweenId& other) const
    {
        return object_ == other.object_ && hasText_ == other.hasText_ && text_ == other.text_;
    }

private:
    uint64_t object_ = 0;
    std::string text_;
    bool hasText_ = false;
};

namespace detail {
class TweenCore;
/// The value type a getter yields.
template <class Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;
}  // namespace detail

/// A weak handle to a tween (or, through Sequence, to a sequence). An empty or dead handle answers
/// every query with false/0 and ignores every call. Settings return the handle for chaining.
class Tween {
public:
    /// An empty handle.
    Tween() = default;

    // ---------------------------------------------------------------- creation

    /// Tweens the value read by `getter` and written by `setter` to `endValue` over `duration`
    /// seconds. The start value is read when the tween starts (after its delay). `target` owns what the
    /// getter and setter touch (see the header comment); it is the key of Tweens::KillTarget. Returns
    /// the handle (empty, with an error log, when no engine with a tween system runs).
    template <class Getter, class Setter>
    static Tween To(Object* target, Getter getter, Setter setter, const detail::TweenValueOf<Getter>& endValue,
                    float duration)
    {
        using V = detail::TweenValueOf<Getter>;
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, Vector2> ||
                          std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4> || std::is_same_v<V, Color> ||
                          std::is_same_v<V, Quaternion>,
                      "Tween::To supports float, int, Vector2, Vector3, Vector4, Color and Quaternion values");
        return Make(target, std::function<V()>(std::move(getter)), detail::TweenSetter<V>(std::move(setter)), endValue,
                    duration);
    }

    /// Tweens Euler angles in degrees (read and written through `getter`/`setter`) to `endEuler` over
    /// `duration` seconds, turning as `mode` says. With SetRelative the end angles are added to the
    /// start angles and reached literally (beyond 360 where they say so).
    static Tween ToEuler(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         Vector3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);

    /// Shakes a value around the one it has when the shake starts, and returns it there at the end.
    /// `strength` is the largest offset per axis; `vibrato` the number of direction changes per second;
    /// `randomness` (0 to 180 degrees) how far each new direction may stray from straight back;
    /// `snapping` rounds the written values to whole numbers; with `fadeOut` the offsets shrink to 0
    /// over the shake. The ease defaults to Linear. Randomness comes from the tween system's own
    /// generator (seeded, so runs repeat).
    static Tween Shake(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                       bool snapping = false, bool fadeOut = true);

    // ---------------------------------------------------------------- settings

    /// Waits `seconds` before the first pass (not repeated by loops). Before the tween starts only.
    Tween& SetDelay(float seconds);
    /// Plays `loops` passes (-1: endless; 0 counts as 1) repeating as `type` says. Inside a sequence
    /// endless loops count as one pass.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Eases every pass by `ease` (Unset: the system's default ease, see Tweens::SetDefaultEase).
    Tween& SetEase(Ease ease);
    /// As SetEase, with the overshoot of the back eases / the amplitude of the elastic eases, and the
    /// elastic period (0: the formula's default).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    /// Eases every pass by a copy of `curve` (see Easing::Evaluate for the curve's time range).
    Tween& SetEase(const AnimationCurve& curve);
    /// Runs on unscaled time (true: keeps running at time scale 0) or on scaled time (false).
    Tween& SetUpdate(bool ignoreTimeScale);
    /// Updates at `type`'s point of the frame, on unscaled time when `ignoreTimeScale` is true.
    Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
    /// With `relative` the end value is an offset added to the start value read when the tween starts.
    /// On a from-tween the from value becomes an offset from the current value. Before the start only.
    Tween& SetRelative(bool relative = true);
    /// Makes this a from-tween: the value jumps at once to the value given at creation (the "end
    /// value" argument) and tweens back to the value it has now. With `relative`, the value given is
    /// an offset from the current one. Only for value tweens that have not started; shakes ignore it.
    Tween& From(bool relative = false);
    /// Rounds written values to whole numbers (every component).
    Tween& SetSnapping(bool snapping = true);
    /// Sets the identifier (an object or a text) by which Tweens::KillId and friends find the tween.
    Tween& SetId(TweenId id);
    /// Replaces the target: the object whose death kills the tween and by which KillTarget finds it.
    Tween& SetTarget(Object* target);
    /// With `autoKill` false a finished tween stays (inactive in time, IsComplete true) so it can be
    /// restarted; it must then be killed by hand. Default true.
    Tween& SetAutoKill(bool autoKill);

    // ---------------------------------------------------------------- callbacks (each replaces the last)

    /// Runs once, when the start delay has passed and the start value has been read.
    Tween& OnStart(std::function<void()> callback);
    /// Runs after every update once the tween has started (the value has just been written).
    Tween& OnUpdate(std::function<void()> callback);
    /// Runs at the end of every pass (a one-pass tween: once, just before OnComplete).
    Tween& OnStepComplete(std::function<void()> callback);
    /// Runs once, at the end of the last pass (also when completed by Complete). Never for a tween
    /// that is killed without completing.
    Tween& OnComplete(std::function<void()> callback);
    /// Runs when the tween is removed by a kill or after it finished. Not run for a dead target or
    /// by Tweens::ClearAll.
    Tween& OnKill(std::function<void()> callback);

    // ---------------------------------------------------------------- control

    /// Resumes a paused tween.
    Tween& Play();
    /// Stops the tween's clock; the value stays where it is.
    Tween& Pause();
    /// Plays again from the start (the value returns to the start value at once when the tween had
    /// started); with `includeDelay` the start delay is waited again.
    Tween& Restart(bool includeDelay = true);
    /// Jumps to the end: sets the end value and runs OnUpdate, OnStepComplete and OnComplete, then
    /// kills the tween (unless auto-kill is off). An endless tween ends at the end of its current pass.
    void Complete();
    /// Removes the tween. With `complete` it completes first (OnComplete runs), otherwise the value
    /// stays where it is and OnComplete never runs. OnKill runs in both cases.
    void Kill(bool complete = false);

    // ---------------------------------------------------------------- queries

    /// True while the tween exists (not killed, not finished and removed).
    bool IsActive() const;
    /// Active, not paused and not complete.
    bool IsPlaying() const;
    /// True once the last pass has ended (only observable with auto-kill off).
    bool IsComplete() const;
    /// True when the tween is owned by a sequence (it is then controlled through the sequence only).
    bool IsInSequence() const;
    /// Seconds played since the start delay ended: over all passes, or within the current pass.
    float Elapsed(bool includeLoops = true) const;
    /// Length of one pass, or of all passes (-1 for endless loops), delay excluded.
    float Duration(bool includeLoops = true) const;
    /// Number of passes finished so far.
    int CompletedLoops() const;

    /// Same tween (two empty handles are equal).
    bool operator==(const Tween& other) const = default;

protected:
    friend class TweenSystem;
    friend class Sequence;
    Tween(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}
    /// The live tween behind this handle, or null.
    detail::TweenCore* Core() const;

private:
    static Tween Make(Object* target, std::function<float()> getter, detail::TweenSetter<float> setter, float endValue,
                      float duration);
    static Tween Make(Object* target, std::function<int()> getter, detail::TweenSetter<int> setter, int endValue,
                      float duration);
    static Tween Make(Object* target, std::function<Vector2()> getter, detail::TweenSetter<Vector2> setter,
                      Vector2 endValue, float duration);
    static Tween Make(Object* target, std::function<Vector3()> getter, detail::TweenSetter<Vector3> setter,
                      Vector3 endValue, float duration);
    static Tween Make(Object* target, std::function<Vector4()> getter, detail::TweenSetter<Vector4> setter,
                      Vector4 endValue, float duration);
    static Tween Make(Object* target, std::function<Color()> getter, detail::TweenSetter<Color> setter, Color endValue,
                      float duration);
    static Tween Make(Object* target, std::function<Quaternion()> getter, detail::TweenSetter<Quaternion> setter,
                      Quaternion endValue, float duration);
    /// The tween behind this handle when it may be controlled on its own (not inside a sequence).
    detail::TweenCore* Controllable(const char* operation) const;

    uint32_t index_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace engine
