#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/UiCallback.h"

namespace engine {
class Image;
class ParticleSystem;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Plays a sequence of sprites on an image frame by frame: a number of passes, callbacks on chosen
/// frames, a callback at every stop and an optional self-destruction. It advances on the scaled frame
/// time, and on the unscaled one while the game is frozen, so it keeps running behind a frozen game.
/// At most one frame is advanced per rendered frame.
class UiAnimation : public engine::Behaviour {
public:
    /// A callback run when a frame is shown; copies compare equal, so one can be unregistered.
    using delegateMovieEvent = UiCallback;

    /// Routines that wait on real time.
    struct CoroutineUtil {
        /// Waits until `time` seconds of real time have passed since its first step.
        static engine::Routine WaitForRealSeconds(float time);
    };

    static void Reflect(engine::TypeBuilder<UiAnimation>& t);

    /// Width of the image's rectangle; 0 without an image.
    float showerWidth() const;
    /// Height of the image's rectangle; 0 without an image.
    float showerHeight() const;
    /// Number of sprites in lSprites.
    int FrameCount() const { return static_cast<int>(lSprites.size()); }

    /// Resumes playing at curFrame: sets doPlay, switches the image on and shows that frame. The
    /// remaining passes, the finish callback and hideWhenStop stay as they are.
    void StartPlay();
    /// Shows frame `iFrame`; past the last frame it starts a new pass (using up one repeat) or stops.
    /// Runs the callbacks registered for the frame shown. With no sprites nothing is shown: the passes
    /// run out one advance at a time and the sequence stops.
    void Play(int iFrame);
    /// Plays from frame 0 and stops after the remaining passes (_loop is not reset), running
    /// `backAction` at the stop; with `finishShow` the last frame stays visible after the stop.
    void PlayOnce(UiCallback backAction, bool finishShow);
    /// Sets loop to 1 and plays from frame 0; with `autoDestory` the object is destroyed after
    /// FrameCount x fSep seconds of real time (cancelled if this component goes first).
    void PlayOnce(bool autoDestory);
    /// PlayOnce(true).
    void PlayOnce();
    /// Clears doPlay, switches the image off when hideWhenStop is set and runs finishAction (which is
    /// kept, so it runs again at every later stop).
    void StopPlay();
    /// Clears doPlay only: the frame on show and the image stay.
    void Puase();
    /// Adds `delEvent` to the callbacks of frame `frame` (the same one twice runs twice).
    void RegistMovieEvent(int frame, delegateMovieEvent delEvent);
    /// Removes the first occurrence of `delEvent` from frame `frame`'s callbacks, if there.
    void UnregistMovieEvent(int frame, const delegateMovieEvent& delEvent);
    /// Sorts lSprites by sprite name as text ("f10" before "f2").
    void SortSprite();
    /// After `delay` seconds of unscaled frame time asks this object to run `functionName` (a receiver
    /// is required); a delay of 0 or less asks at once.
    engine::RoutineHandle InvokeRealTime(std::string functionName, float delay);

    /// Takes the image on the same object when none is set, copies loop into _loop, names an unnamed
    /// sequence "movieName".
    void Awake() override;
    /// StartPlay when aotoPlay is set.
    void Start() override;
    /// Advances one frame once more than fSep seconds have gathered.
    void Update() override;

    // Fields, in declaration order.
    std::string movieName;
    std::vector<std::shared_ptr<engine::Sprite>> lSprites;
    float fSep = 0.05f;
    bool aotoPlay = true;
    int loop = 1;
    int _loop = 1;
    bool doPlay = false;
    float oldTimeScale = 0.0f;
    UiCallback finishAction;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    bool hideWhenStop = true;
    engine::Ref<engine::Image> shower;
    int curFrame = 0;
    float fDelta = 0.0f;
    std::map<int, std::vector<delegateMovieEvent>> dMovieEvents;

private:
    void SetShowerOn(bool on);
    engine::Routine InvokeRealTimeRoutine(std::string functionName, float delay);
};
