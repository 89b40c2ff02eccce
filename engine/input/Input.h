#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Static reading of the running engine's input (see InputSystem). Screen positions are pixels with
/// the origin at the bottom-left corner. Every read answers a safe default (false, 0, empty) when no
/// engine with an input system runs.
class Input {
public:
    /// The key held / pressed this frame / released this frame. The back key is KeyCode::Escape.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// As above by key name ("escape", "space", "a"); unknown names read false with an error log.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    /// Some key or button held / pressed this frame.
    static bool AnyKey();
    static bool AnyKeyDown();

    /// Mouse button 0 (left, also the first finger), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    /// Scroll wheel movement this frame (y up).
    static Vector2 MouseScrollDelta();

    static int TouchCount();
    /// The touch at `index` (0 .. TouchCount()-1); a default touch with an error log when out of range.
    static Touch GetTouch(int index);
    /// Every touch of this frame.
    static std::vector<Touch> Touches();
    /// This platform always reads touches.
    static bool TouchSupported() { return true; }

    /// The device's acceleration in g.
    static Vector3 Acceleration();
    /// Characters typed this frame.
    static std::string InputString();

    /// A named axis of the input settings, smoothed; 0 with an error log when the name is not set up.
    static float GetAxis(std::string_view name);
    /// The same without smoothing.
    static float GetAxisRaw(std::string_view name);
    /// A named button of the input settings held / pressed this frame / released this frame.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    /// True when the input settings define an axis or button called `name`.
    static bool IsAxisDefined(std::string_view name);
    /// Resets every smoothed axis to 0.
    static void ResetInputAxes();
};

}  // namespace engine
