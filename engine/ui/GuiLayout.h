#pragma once
#include <string>

#include "engine/math/Rect.h"

namespace engine {

/// Automatic placement for the immediate-mode GUI: controls stack top to bottom from the current
/// area's origin (the screen's top-left corner unless BeginArea), each as high as a line and as wide
/// as its text, 4 pixels apart.
class GuiLayout {
public:
    static constexpr float kLineHeight = 21.0f;
    static constexpr float kSpacing = 4.0f;
    /// Places the following controls from the area's top-left corner, no wider than it.
    static void BeginArea(const Rect& area);
    /// Ends the innermost area.
    static void EndArea();
    /// Groups the following controls in a column (the default arrangement).
    static void BeginVertical();
    /// Ends the column; what follows goes below it.
    static void EndVertical();
    /// A button placed by the layout; true in the frame it is clicked.
    static bool Button(const std::string& text);
    /// A label placed by the layout.
    static void Label(const std::string& text);
    /// Leaves `pixels` of space.
    static void Space(float pixels);

private:
    static Rect Next(const std::string& text);
};

}  // namespace engine
