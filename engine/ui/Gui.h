#pragma once
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

/// Drawing calls of the immediate-mode GUI; valid inside IGuiDrawer::OnGUI (elsewhere they log an
/// error and do nothing). Rectangles are in GUI space: pixels from the screen's top-left corner, y down.
class Gui {
public:
    /// The drawing colour; each drawer starts with white.
    static Color GetColor();
    /// Sets the drawing colour.
    static void SetColor(Color color);
    /// Draws `texture` stretched over `rect`, tinted by the drawing colour.
    static void DrawTexture(const Rect& rect, std::shared_ptr<Asset> texture);
    /// Draws a text label.
    static void Label(const Rect& rect, const std::string& text);
    /// Draws a box with a title.
    static void Box(const Rect& rect, const std::string& text);
    /// Draws a button; true in the frame it is clicked.
    static bool Button(const Rect& rect, const std::string& text);
    /// Draws a text area showing `text`; returns the text (not editable on this platform).
    static std::string TextArea(const Rect& rect, const std::string& text);
};

}  // namespace engine
