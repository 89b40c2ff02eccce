/*
 * Turns window key and mouse events into input system calls, and mirrors some keys onto on-screen
 * axes and a button. A key first passes through the set of held names, which pairs each forwarded
 * press with one release. The left mouse button doubles as finger 0, whose moves are forwarded
 * only while it is down. Releasing everything replays the ordinary release paths, so the state
 * kept here changes along with what the input system is told.
 */
#include "engine/input/WindowInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/VirtualAxisRegistry.h"

namespace engine {

void WindowInput::Key(std::string_view name, bool down)
{
    // The held set and the comparisons below work on lower-case names, so "A" and "a" count as one
    // key.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    KeyCode key = KeyCodeFromName(lower);
    if (key == KeyCode::None) return;
    // Key repeats and releases of keys pressed before the window had focus are dropped.
    if (down ? !held_.insert(lower).second : held_.erase(lower) == 0) return;
    if (down)
        input_.FeedKeyDown(key);
    else
        input_.FeedKeyUp(key);

    bool* held = nullptr;
    if (lower == "left" || lower == "a")
        held = &left_;
    else if (lower == "right" || lower == "d")
        held = &right_;
    else if (lower == "up" || lower == "w")
        held = &up_;
    else if (lower == "down" || lower == "s")
        held = &down_;
    if (held && *held != down) {
        *held = down;
        UpdateVirtualAxes();
    }
    if (lower == "space")
        if (VirtualAxisRegistry* r = VirtualAxisRegistry::Main(); r && r->ButtonExists("Jump")) {
            if (down)
                r->SetButtonDown("Jump");
            else
                r->SetButtonUp("Jump");
        }
}

void WindowInput::UpdateVirtualAxes()
{
    // Only on changes, so the on-screen controls keep the axes while no key is touched.
    VirtualAxisRegistry* r = VirtualAxisRegistry::Main();
    if (!r) return;
    // Opposite directions cancel: left and right held together give 1 - 1 = 0.
    if (r->AxisExists("Horizontal")) r->SetAxis("Horizontal", float(right_) - float(left_));
    if (r->AxisExists("Vertical")) r->SetAxis("Vertical", float(up_) - float(down_));
}

void WindowInput::MouseMove(Vector2 position)
{
    last_ = position;
    input_.FeedMouseMove(position);
    if (fingerDown_) input_.FeedTouchMove(0, position);
}

void WindowInput::MouseButton(int button, bool down, Vector2 position)
{
    // Moving first stores the position and brings a finger that is already down to the release
    // point before it lifts.
    MouseMove(position);
    if (button == 0) {
        // Finger events follow changes of fingerDown_, so a second down or a stray up sends no
        // touch.
        if (down && !fingerDown_) input_.FeedTouchDown(0, position);
        if (!down && fingerDown_) input_.FeedTouchUp(0, position);
        fingerDown_ = down;
        // With the simulation on, the finger already presses mouse button 0.
        if (input_.SimulateMouseWithTouches()) return;
    }
    if (down)
        input_.FeedMouseButtonDown(button);
    else
        input_.FeedMouseButtonUp(button);
}

void WindowInput::Scroll(Vector2 delta)
{
    input_.FeedMouseScroll(delta);
}

void WindowInput::Text(std::string_view text)
{
    input_.FeedText(text);
}

void WindowInput::ReleaseAll()
{
    if (fingerDown_) MouseButton(0, false, last_);
    // Key erases from held_, which would invalidate the iterator of a loop running over the set
    // itself, so the loop walks a copy.
    std::set<std::string> held = held_;
    for (const std::string& k : held) Key(k, false);
}

}  // namespace engine
