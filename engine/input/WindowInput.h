#pragma once
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class InputSystem;

/// Feeds a desktop window's keyboard and mouse into the input room as a phone game expects them:
/// the left mouse button is one finger (and the mouse), keys are keys (Escape is the back key), and
/// the arrow keys, WASD and space also drive the on-screen controls' axes "Horizontal" and
/// "Vertical" and button "Jump" when those are registered. Positions are screen pixels, origin at
/// the bottom-left.
class WindowInput {
public:
    explicit WindowInput(InputSystem& input) : input_(input) {}

    /// A key by its name ("escape", "left", "a", "space", ...; case ignored); unknown names are dropped.
    void Key(std::string_view name, bool down);
    void MouseMove(Vector2 position);
    /// Button 0 left, 1 right, 2 middle.
    void MouseButton(int button, bool down, Vector2 position);
    void Scroll(Vector2 delta);
    void Text(std::string_view text);
    /// The window lost focus: every held key and the finger are let go.
    void ReleaseAll();

private:
    void UpdateVirtualAxes();

    InputSystem& input_;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool fingerDown_ = false;
    std::set<std::string> held_;
    Vector2 last_;
};

}  // namespace engine
