/*
 * Forwards static input queries to the current InputSystem, which holds the state; nothing is kept
 * here. The system is looked up again on each call, so a query follows whichever one is current
 * and gives a neutral value when there is none. Key names and mouse button numbers are first
 * turned into a KeyCode and then take the same path as a key query.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Logs an unknown name and returns KeyCode::None, which the callers still hand to the KeyCode
// overload. The lookup comes before the check for a running system, so a bad name is logged even
// without one.
KeyCode Named(std::string_view name)
{
    KeyCode k = KeyCodeFromName(name);
    if (k == KeyCode::None) Log::Error("Input key named '" + std::string(name) + "' is unknown.");
    return k;
}
}  // namespace

bool Input::GetKey(KeyCode key)
{
    auto* in = InputSystem::Current();
    return in && in->Key(key);
}

bool Input::GetKeyDown(KeyCode key)
{
    auto* in = InputSystem::Current();
    return in && in->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key)
{
    auto* in = InputSystem::Current();
    return in && in->KeyUp(key);
}

bool Input::GetKey(std::string_view name)
{
    return GetKey(Named(name));
}
bool Input::GetKeyDown(std::string_view name)
{
    return GetKeyDown(Named(name));
}
bool Input::GetKeyUp(std::string_view name)
{
    return GetKeyUp(Named(name));
}

bool Input::AnyKey()
{
    auto* in = InputSystem::Current();
    return in && in->AnyKey();
}

bool Input::AnyKeyDown()
{
    auto* in = InputSystem::Current();
    return in && in->AnyKeyDown();
}

namespace {
// Maps 0, 1 and 2 to consecutive key codes from Mouse0, so button 2 becomes Mouse0 + 2. This needs
// the three mouse codes to stay adjacent in KeyCode. Other numbers are logged and become
// KeyCode::None.
KeyCode MouseKey(int button)
{
    if (button < 0 || button > 2) {
        Log::Error("Mouse button " + std::to_string(button) + " is not 0, 1 or 2.");
        return KeyCode::None;
    }
    return KeyCode(int(KeyCode::Mouse0) + button);
}
}  // namespace

bool Input::GetMouseButton(int button)
{
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button)
{
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button)
{
    return GetKeyUp(MouseKey(button));
}

Vector2 Input::MousePosition()
{
    auto* in = InputSystem::Current();
    return in ? in->MousePosition() : Vector2::Zero();
}

Vector2 Input::MouseScrollDelta()
{
    auto* in = InputSystem::Current();
    return in ? in->MouseScrollDelta() : Vector2::Zero();
}

int Input::TouchCount()
{
    auto* in = InputSystem::Current();
    // The size is cast to int to match the signed index that GetTouch takes.
    return in ? int(in->Touches().size()) : 0;
}

Touch Input::GetTouch(int index)
{
    auto* in = InputSystem::Current();
    // The test for a missing system must come first, as the size is read through it. Without a
    // system every index counts as out of range and is logged, so loop up to TouchCount() instead
    // of probing.
    if (!in || index < 0 || index >= int(in->Touches().size())) {
        Log::Error("Touch index " + std::to_string(index) + " is out of range.");
        return {};
    }
    return in->Touches()[size_t(index)];
}

// Returns a copy, so the caller's list stays as it is when the system's touches change.
std::vector<Touch> Input::Touches()
{
    auto* in = InputSystem::Current();
    return in ? in->Touches() : std::vector<Touch>{};
}

Vector3 Input::Acceleration()
{
    auto* in = InputSystem::Current();
    return in ? in->Acceleration() : Vector3::Zero();
}

std::string Input::InputString()
{
    auto* in = InputSystem::Current();
    return in ? in->TypedText() : std::string();
}

float Input::GetAxis(std::string_view name)
{
    auto* in = InputSystem::Current();
    return in ? in->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name)
{
    auto* in = InputSystem::Current();
    return in ? in->GetAxisRaw(name) : 0.0f;
}

bool Input::GetButton(std::string_view name)
{
    auto* in = InputSystem::Current();
    return in && in->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name)
{
    auto* in = InputSystem::Current();
    return in && in->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name)
{
    auto* in = InputSystem::Current();
    return in && in->GetButtonUp(name);
}

bool Input::IsAxisDefined(std::string_view name)
{
    auto* in = InputSystem::Current();
    return in && in->IsAxisDefined(name);
}

void Input::ResetInputAxes()
{
    if (auto* in = InputSystem::Current()) in->ResetInputAxes();
}

}  // namespace engine
