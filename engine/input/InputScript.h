#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// What one step of an input script does.
enum class InputStepKind {
    Wait,
    WaitFrames,
    Tap,
    Press,
    Release,
    MoveTo,
    Drag,
    Key,
    KeyDown,
    KeyUp,
    SetAxis,
    ClearAxis,
    SetVirtualAxis,
    Tilt,
    Type,
    Scroll,
    GuiClick,
    LogLine,
    Quit
};

/// One step of an input script. Points are screen pixels (origin bottom-left); an object path names
/// an active object ("Canvas/Panel/Play") whose screen point the UI room knows.
struct InputStep {
    InputStepKind kind = InputStepKind::Wait;
    int line = 0;                 ///< line in the script file, 0 for steps built in code
    std::string path;             ///< object path; empty when `point` is given
    std::string text;             ///< key name, axis name, typed text, label or log line
    Vector2 point;                ///< screen point (tap, press, release, move, drag start)
    Vector2 delta;                ///< drag or scroll amount
    Vector3 vector;               ///< tilt
    float value = 0.0f;           ///< wait seconds or axis value
    int frames = 0;               ///< drag length or frames to wait
    int finger = 0;               ///< finger id of touches
    bool secondRegistry = false;  ///< virtual axis: the second registry instead of the main one
};

/// A list of input steps that drive a session without a person: taps, presses and releases of objects
/// or points, drags over frames, keys, named and virtual axes, tilt, typed text and waits.
/// Build one in code (Tap, Wait, ...) or read one from text, one step per line ('#' starts a comment,
/// arguments with spaces go in double quotes):
///
///     wait SECONDS                 unscaled seconds
///     wait-frames N
///     tap PATH | tap-at X Y        touch down, and up one frame later
///     press PATH [FINGER] | press-at X Y [FINGER]
///     release PATH [FINGER] | release-at X Y [FINGER]
///     move-to X Y [FINGER]
///     drag PATH DX DY FRAMES [FINGER] | drag-at X Y DX DY FRAMES [FINGER]
///                                  down, FRAMES even moves by DX DY in all, then up
///     key NAME                     down, and up one frame later ("escape" is the back key)
///     key-down NAME | key-up NAME
///     axis NAME VALUE | axis NAME off          overrides a named axis of the input settings
///     virtual-axis main|second NAME VALUE      writes a registered virtual axis
///     tilt X Y Z                   acceleration in g
///     type TEXT                    typed characters
///     scroll DX DY                 mouse wheel
///     gui-click LABEL              taps the immediate-mode button with that label
///     log TEXT
///     quit                         asks the application to quit
///
/// A step that spans frames (tap, drag, key) lets the next step start one frame after its last one;
/// other steps run at once, several in one frame.
class InputScript {
public:
    /// Longest drag, in frames.
    static constexpr int kMaxDragFrames = 100000;
    /// Longest wait, in seconds (a day).
    static constexpr float kMaxWaitSeconds = 86400.0f;
    /// Longest frame wait (a day at 60 frames a second).
    static constexpr int kMaxWaitFrames = 86400 * 60;
    /// Largest script file read.
    static constexpr std::size_t kMaxScriptBytes = std::size_t(16) << 20;

    /// Reads a script. Numbers must be finite; waits and drags longer than the limits above are
    /// malformed. Every malformed line is reported as "SOURCE:LINE: problem", all in one error.
    static Result<InputScript> Parse(std::string_view text, const std::string& sourceName = "script");
    /// Reads the script file at `path`; it must be a regular file of at most kMaxScriptBytes.
    static Result<InputScript> LoadFile(const std::string& path);

    /// Builders: each appends one step (see the script lines above) and returns the script. Waits
    /// and drag lengths are clamped into the limits above.
    InputScript& Wait(float seconds);
    InputScript& WaitFrames(int frames);
    InputScript& Tap(std::string path);
    InputScript& TapAt(Vector2 point);
    InputScript& Press(std::string path, int finger = 0);
    InputScript& PressAt(Vector2 point, int finger = 0);
    InputScript& Release(std::string path, int finger = 0);
    InputScript& ReleaseAt(Vector2 point, int finger = 0);
    InputScript& MoveTo(Vector2 point, int finger = 0);
    InputScript& Drag(std::string path, Vector2 delta, int frames, int finger = 0);
    InputScript& DragAt(Vector2 from, Vector2 delta, int frames, int finger = 0);
    InputScript& Key(KeyCode key);
    InputScript& KeyDown(KeyCode key);
    InputScript& KeyUp(KeyCode key);
    InputScript& SetAxis(std::string name, float value);
    InputScript& ClearAxis(std::string name);
    InputScript& SetVirtualAxis(bool secondRegistry, std::string name, float value);
    InputScript& Tilt(Vector3 acceleration);
    InputScript& Type(std::string text);
    InputScript& Scroll(Vector2 delta);
    InputScript& GuiClick(std::string label);
    InputScript& LogLine(std::string text);
    InputScript& Quit();

    /// The steps in order.
    const std::vector<InputStep>& Steps() const { return steps_; }
    /// The file name the script was read from ("code" for scripts built in code).
    const std::string& Source() const { return source_; }

private:
    InputScript& Add(InputStep step);
    std::vector<InputStep> steps_;
    std::string source_ = "code";
};

}  // namespace engine
