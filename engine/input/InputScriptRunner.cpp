/*
 * Plays a script's steps into the current input system, some at once and some spread over frame
 * boundaries. Run loads a script and calls Advance straight away, and OnEndOfFrame calls it again
 * at each frame end while the script runs. Advance first finishes what earlier steps left behind
 * (a drag, queued releases, a wait) and only then hands the next step to Execute. Execute either
 * feeds input directly or sets up such left-over work for later boundaries. Steps that cannot be
 * carried out go through Fail, which counts and logs them without stopping the script.
 */
#include "engine/input/InputScriptRunner.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputScriptRunner* InputScriptRunner::Current()
{
    Engine* e = Engine::Current();
    return e ? e->GetSystem<InputScriptRunner>() : nullptr;
}

void InputScriptRunner::Run(InputScript script)
{
    script_ = std::move(script);
    next_ = 0;
    failed_ = 0;
    waitUntil_ = -1;
    waitFrames_ = 0;
    // Releases still queued by the replaced script are dropped here without being fed.
    ops_.clear();
    drag_ = {};
    running_ = true;
    Advance();
}

void InputScriptRunner::Stop()
{
    running_ = false;
    ops_.clear();
    drag_ = {};
}

void InputScriptRunner::OnEndOfFrame()
{
    if (running_) Advance();
}

void InputScriptRunner::Advance()
{
    // The order of the checks matters: a drag or queued release must finish before a wait counts
    // down, and a wait before the next step is read. Steps that leave no such work loop round and
    // run in the same call.
    while (running_) {
        if (drag_.active) {
            InputSystem* input = InputSystem::Current();
            // With frames = 4, the next four boundaries move the finger to 1/4, 2/4, 3/4 and 4/4
            // of delta, and the fifth lifts it at from + delta.
            if (++drag_.done <= drag_.frames) {
                const Vector2 at = drag_.from + drag_.delta * (float(drag_.done) / float(drag_.frames));
                if (input) input->FeedTouchMove(drag_.finger, at);
            } else {
                drag_.active = false;
                if (input) input->FeedTouchUp(drag_.finger, drag_.from + drag_.delta);
            }
            return;
        }
        if (!ops_.empty()) {
            // Taken off the queue before it is called, so the queue is already consistent while
            // the operation runs.
            auto op = std::move(ops_.front());
            ops_.pop_front();
            op();
            return;  // one op per frame boundary; the next step starts at the following one
        }
        // A count of 2 set at one boundary drops to 1 at the next, which returns, and to 0 at the
        // one after, where the script goes on.
        if (waitFrames_ > 0) {
            if (--waitFrames_ > 0) return;
        }
        // A negative waitUntil_ means no timed wait. The small tolerance keeps rounding from
        // costing an extra frame when the clock lands on the target.
        if (waitUntil_ >= 0) {
            if (double(Time::UnscaledTime()) + 1e-6 < waitUntil_) return;
            waitUntil_ = -1;
        }
        // The end is noticed only after the last step's drag, release or wait is over, so
        // IsRunning stays true until then.
        if (next_ >= script_.Steps().size()) {
            running_ = false;
            return;
        }
        const InputStep& step = script_.Steps()[next_++];
        Execute(step);
        // A timed wait is not tested here because the next pass of the loop checks it; a wait of 0
        // seconds therefore goes on at once.
        if (waitFrames_ > 0 || !ops_.empty() || drag_.active) return;
    }
}

void InputScriptRunner::Fail(const InputStep& step, const std::string& what)
{
    ++failed_;
    Log::Error(script_.Source() + ":" + std::to_string(step.line) + ": " + what);
}

bool InputScriptRunner::PointOf(const InputStep& step, Vector2& point)
{
    // An empty path marks a step given by coordinates, which needs no lookup and cannot fail.
    if (step.path.empty()) {
        point = step.point;
        return true;
    }
    GameObject* go = GameObject::Find(step.path);
    if (!go) {
        Fail(step, "no active object at '" + step.path + "'");
        return false;
    }
    InputSystem* input = InputSystem::Current();
    if (!input || !input->ScreenPointOf(go, point)) {
        Fail(step, "'" + step.path + "' has no point on the screen");
        return false;
    }
    return true;
}

void InputScriptRunner::Execute(const InputStep& step)
{
    InputSystem* input = InputSystem::Current();
    // Without an input system each step fails, waits included, so nothing holds the loop and the
    // rest of the script runs through in one call.
    if (!input) {
        Fail(step, "no input system is running");
        return;
    }
    Vector2 p;
    int finger = step.finger;
    switch (step.kind) {
        case InputStepKind::Wait:
            waitUntil_ = double(Time::UnscaledTime()) + step.value;
            break;
        case InputStepKind::WaitFrames:
            waitFrames_ = step.frames;
            break;
        case InputStepKind::Tap:
            if (!PointOf(step, p)) break;
            input->FeedTouchDown(finger, p);
            // Finger and point are captured by value, so the lift lands where the touch began even
            // if the object moves meanwhile.
            ops_.push_back([input, finger, p] { input->FeedTouchUp(finger, p); });
            break;
        case InputStepKind::Press:
            if (PointOf(step, p)) input->FeedTouchDown(finger, p);
            break;
        case InputStepKind::Release:
            if (PointOf(step, p)) input->FeedTouchUp(finger, p);
            break;
        case InputStepKind::MoveTo:
            input->FeedTouchMove(finger, step.point);
            break;
        case InputStepKind::Drag: {
            if (!PointOf(step, p)) break;
            input->FeedTouchDown(finger, p);
            // At least one frame keeps the division in Advance away from zero; a drag of 0 frames
            // becomes one move and then the lift.
            drag_ = {true, finger, std::clamp(step.frames, 1, InputScript::kMaxDragFrames), 0, p, step.delta};
            break;
        }
        case InputStepKind::Key: {
            KeyCode k = KeyCodeFromName(step.text);
            input->FeedKeyDown(k);
            ops_.push_back([input, k] { input->FeedKeyUp(k); });
            break;
        }
        case InputStepKind::KeyDown:
            input->FeedKeyDown(KeyCodeFromName(step.text));
            break;
        case InputStepKind::KeyUp:
            input->FeedKeyUp(KeyCodeFromName(step.text));
            break;
        case InputStepKind::SetAxis:
            // Checked first because SetAxisOverride stores a value under whatever name it is
            // given, which would hide a misspelt axis.
            if (!input->IsAxisDefined(step.text)) {
                Fail(step, "input axis '" + step.text + "' is not set up");
                break;
            }
            input->SetAxisOverride(step.text, step.value);
            break;
        case InputStepKind::ClearAxis:
            input->ClearAxisOverride(step.text);
            break;
        case InputStepKind::SetVirtualAxis: {
            VirtualAxisRegistry& reg = step.secondRegistry ? input->SecondAxes() : input->MainAxes();
            if (!reg.AxisExists(step.text)) {
                Fail(step, "virtual axis '" + step.text + "' is not registered (" + reg.label + " registry)");
                break;
            }
            reg.SetAxis(step.text, step.value);
            break;
        }
        case InputStepKind::Tilt:
            input->FeedAcceleration(step.vector);
            break;
        case InputStepKind::Type:
            input->FeedText(step.text);
            break;
        case InputStepKind::Scroll:
            input->FeedMouseScroll(step.delta);
            break;
        case InputStepKind::GuiClick:
            if (!input->ScreenPointOfGuiLabel(step.text, p)) {
                Fail(step, "no immediate-mode button labelled '" + step.text + "' was drawn last frame");
                break;
            }
            input->FeedTouchDown(finger, p);
            ops_.push_back([input, finger, p] { input->FeedTouchUp(finger, p); });
            break;
        case InputStepKind::LogLine:
            Log::Info(step.text);
            break;
        case InputStepKind::Quit:
            Application::Quit();
            break;
    }
}

}  // namespace engine
