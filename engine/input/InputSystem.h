#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputSettings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

/// The input room's state for one engine: keys, mouse, touches, tilt, typed text, the named axes of
/// the input settings, the two virtual-axis registries, the clipboard and recorded vibrations.
///
/// Devices (the app's window, tests, input scripts) feed events through the Feed* operations at any
/// time; an event fed between two frames is what the next frame reads. "Down" and "up" read true
/// during one frame. The frame rolls over at the end of each frame (OnEndOfFrame): down/up flags
/// clear, ended touches go, deltas reset. A release fed in the same frame as its press is held back
/// to the next frame, so every press is seen as down for one frame before it reads as up.
/// Touches drive mouse button 0 and the mouse position while SimulateMouseWithTouches is on.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The input system of the running engine, or null.
    static InputSystem* Current();

    // ---- device feed
    /// A key goes down / up.
    void FeedKeyDown(KeyCode key);
    void FeedKeyUp(KeyCode key);
    /// Moves the mouse to `position` (screen pixels, origin bottom-left).
    void FeedMouseMove(Vector2 position);
    /// Mouse buttons 0 (left), 1 (right), 2 (middle).
    void FeedMouseButtonDown(int button);
    /// Releases a mouse button.
    void FeedMouseButtonUp(int button);
    /// Turns the scroll wheel (y up).
    void FeedMouseScroll(Vector2 delta);
    /// A finger touches the screen at `position`.
    void FeedTouchDown(int fingerId, Vector2 position);
    /// The finger moves / lifts / is cancelled (unknown fingers are ignored).
    void FeedTouchMove(int fingerId, Vector2 position);
    void FeedTouchUp(int fingerId, Vector2 position);
    void FeedTouchCancel(int fingerId);
    /// The device's acceleration in g (a phone lying flat reads (0, 0, -1)).
    void FeedAcceleration(Vector3 acceleration);
    /// Characters typed this frame (UTF-8); '\b' erases, '\n' submits.
    void FeedText(std::string_view text);

    // ---- reading (see Input for the static forms)
    /// A key held / pressed this frame / released this frame.
    bool Key(KeyCode key) const;
    bool KeyDown(KeyCode key) const;
    bool KeyUp(KeyCode key) const;
    /// Some key or button held / pressed this frame.
    bool AnyKey() const;
    bool AnyKeyDown() const;
    /// Mouse position, its movement this frame and the scroll this frame.
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseDelta() const { return mouseDelta_; }
    Vector2 MouseScrollDelta() const { return scrollDelta_; }
    /// The touches of this frame (ended ones included in the frame they ended).
    const std::vector<Touch>& Touches() const { return touches_; }
    /// The device acceleration in g.
    Vector3 Acceleration() const { return acceleration_; }
    /// Characters typed this frame.
    const std::string& TypedText() const { return typedText_; }
    /// Whether the first finger drives mouse button 0 (on by default).
    bool SimulateMouseWithTouches() const { return simulateMouse_; }
    /// True once mouse events were fed directly (not only through touches driving the mouse).
    bool MousePresent() const { return mousePresent_; }
    /// Turns the mouse simulation by touches on or off.
    void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }

    // ---- named axes and buttons of the input settings
    /// Replaces the axes (the settings document is read on first use when this was never called).
    void SetAxes(std::vector<InputAxis> axes);
    /// The axes in use.
    const std::vector<InputAxis>& Axes();
    /// True when an axis or button of that name is set up.
    bool IsAxisDefined(std::string_view name);
    /// The smoothed value of the named axis; 0 with an error log (once per name) when it is not set up.
    float GetAxis(std::string_view name);
    /// The unsmoothed value (-1, 0 or 1 for keys).
    float GetAxisRaw(std::string_view name);
    /// A named button held / pressed this frame / released this frame; false (with the error log
    /// above) for unknown names.
    bool GetButton(std::string_view name);
    /// A named button pressed / released this frame.
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    /// Makes GetAxis and GetAxisRaw of `name` read `value` until cleared (scripts, tests).
    void SetAxisOverride(std::string_view name, float value);
    /// Ends an override of SetAxisOverride.
    void ClearAxisOverride(std::string_view name);
    /// Resets every smoothed axis to 0.
    void ResetInputAxes();

    // ---- on-screen controls
    /// The main and the second virtual-axis registries of this engine.
    VirtualAxisRegistry& MainAxes() { return mainAxes_; }
    VirtualAxisRegistry& SecondAxes() { return secondAxes_; }
    /// Sets when on-screen controls ignore presses (the game decides, e.g. while a level is paused).
    /// An empty function lets every press through.
    void SetControlPressFilter(std::function<bool()> ignorePresses) { pressFilter_ = std::move(ignorePresses); }
    /// True when the press filter says presses are to be ignored now.
    bool ControlPressesIgnored() const;

    // ---- where things are on screen (installed by the UI room; used by input scripts)
    using ScreenPointResolver = std::function<bool(GameObject* object, Vector2& screenPoint)>;
    using LabelResolver = std::function<bool(std::string_view label, Vector2& screenPoint)>;
    /// Installs how objects and GUI labels map to screen points (the UI room does).
    void SetScreenPointResolver(ScreenPointResolver resolver) { objectResolver_ = std::move(resolver); }
    void SetGuiLabelResolver(LabelResolver resolver) { labelResolver_ = std::move(resolver); }
    /// The screen point at which `object` can be touched; false when none is known.
    bool ScreenPointOf(GameObject* object, Vector2& screenPoint) const;
    /// The screen point of the immediate-mode button labelled `label` last frame; false when none.
    bool ScreenPointOfGuiLabel(std::string_view label, Vector2& screenPoint) const;

    /// Rolls the frame over (see the class comment).
    void OnEndOfFrame() override;

private:
    enum KeyBits : uint8_t { Held = 1, Down = 2, Up = 4, PendingDown = 8, PendingUp = 16 };
    struct TouchRecord {
        Touch touch;
        bool pendingEnd = false;
        bool pendingCancel = false;
        double lastChange = 0;
    };
    struct AxisState {
        float value = 0;
        double lastUpdate = -1;
    };

    void MoveMouse(Vector2 position);
    void PressSlot(size_t slot);
    void ReleaseSlot(size_t slot);
    void RollFrame();
    TouchRecord* FindTouch(int fingerId);
    const std::vector<const InputAxis*>* Lookup(std::string_view name);
    float KeyAxisTarget(const InputAxis& a, bool raw) const;
    float AxisValue(const InputAxis& a, bool raw);
    void EnsureAxes();

    std::array<uint8_t, size_t(KeyCode::Count)> keys_{};
    // The slots whose flags are not all clear: the only ones a new frame changes.
    std::vector<uint16_t> liveKeys_;
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Vector2 scrollDelta_;
    std::vector<TouchRecord> touchRecords_;
    std::vector<Touch> touches_;
    struct PendingBegin {
        int fingerId;
        Vector2 position;
    };
    std::vector<PendingBegin> pendingBegins_;
    int mouseTouch_ = -1;  // finger that drives mouse button 0, -1 when none
    bool simulateMouse_ = true;
    bool mousePresent_ = false;
    Vector3 acceleration_{0, 0, -1};
    std::string typedText_;

    bool axesLoaded_ = false;
    std::vector<InputAxis> axes_;
    std::unordered_map<std::string, std::vector<const InputAxis*>> axesByName_;
    std::unordered_map<const InputAxis*, AxisState> axisStates_;
    std::unordered_map<std::string, float> overrides_;
    std::vector<std::string> reportedMissing_;

    VirtualAxisRegistry mainAxes_;
    VirtualAxisRegistry secondAxes_;
    std::function<bool()> pressFilter_;

    ScreenPointResolver objectResolver_;
    LabelResolver labelResolver_;
};

}  // namespace engine
