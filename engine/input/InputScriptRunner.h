#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputScript.h"

namespace engine {

/// Plays an input script into the input system, frame by frame. Steps are fed between frames (at
/// the end of each frame, after the input system has rolled over), so what a step does is what the
/// next frame reads; Run feeds the first steps at once. Installed by the input room after the input
/// system. Steps that cannot be carried out (no such object, no screen point, unknown axis) are
/// logged with the script's file and line and skipped.
class InputScriptRunner : public EngineSystem {
public:
    /// The runner of the running engine, or null.
    static InputScriptRunner* Current();

    /// Starts `script`, replacing any running one; its steps up to the first wait run now.
    void Run(InputScript script);
    /// Stops the running script; a finger or key it holds stays held.
    void Stop();
    /// True while steps remain.
    bool IsRunning() const { return running_; }
    /// Steps that were logged as failed since the last Run.
    int FailedSteps() const { return failed_; }

    /// Feeds the steps due before the next frame.
    void OnEndOfFrame() override;

private:
    void Advance();
    void Execute(const InputStep& step);
    bool PointOf(const InputStep& step, Vector2& point);
    void Fail(const InputStep& step, const std::string& what);

    InputScript script_;
    size_t next_ = 0;
    bool running_ = false;
    int failed_ = 0;
    double waitUntil_ = -1;
    int waitFrames_ = 0;
    std::deque<std::function<void()>> ops_;  // one per frame boundary, for steps that span frames
    // The drag under way: each frame boundary makes its next move, so its length costs no memory.
    struct DragState {
        bool active = false;
        int finger = 0;
        int frames = 0;
        int done = 0;
        Vector2 from;
        Vector2 delta;
    };
    DragState drag_;
};

}  // namespace engine
