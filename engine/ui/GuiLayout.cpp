/*
 * Places GUI controls one below another, so callers need not give rectangles. The state is the
 * GuiSystem's stack of layout areas, each with a cursor and a width; Next takes a rectangle at the
 * top area's cursor and moves it down. Begin and End calls push and pop that stack, so they must
 * be paired and nested.
 */
#include "engine/ui/GuiLayout.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
GuiSystem* Pass(const char* call)
{
    GuiSystem* gui = GuiSystem::Current();
    if (gui && gui->InPass()) return gui;
    Log::Error(std::string("GuiLayout::") + call + " called outside OnGUI; ignored.");
    return nullptr;
}
}  // namespace

void GuiLayout::BeginArea(const Rect& area)
{
    if (GuiSystem* gui = Pass("BeginArea")) gui->layout.push_back({area.Position(), area.width});
}

void GuiLayout::EndArea()
{
    if (GuiSystem* gui = Pass("EndArea"); gui && !gui->layout.empty()) gui->layout.pop_back();
}

void GuiLayout::BeginVertical()
{
    GuiSystem* gui = Pass("BeginVertical");
    if (!gui) return;
    // A base area at the origin, its width of 0 meaning no limit, gives EndVertical somewhere to
    // hand its cursor back to.
    if (gui->layout.empty()) gui->layout.push_back({Vector2::Zero(), 0});
    gui->layout.push_back(gui->layout.back());
}

void GuiLayout::EndVertical()
{
    GuiSystem* gui = Pass("EndVertical");
    // Two areas are needed, the column and the one around it.
    if (!gui || gui->layout.size() < 2) return;
    // The column's end moves the enclosing cursor past it.
    float y = gui->layout.back().cursor.y;
    gui->layout.pop_back();
    gui->layout.back().cursor.y = y;
}

// Does not check for a null GuiSystem, so callers must pass the Pass check first.
Rect GuiLayout::Next(const std::string& text)
{
    GuiSystem* gui = GuiSystem::Current();
    if (gui->layout.empty()) gui->layout.push_back({Vector2::Zero(), 0});
    GuiSystem::LayoutArea& area = gui->layout.back();
    // A text measuring 40 gets a width of 56, one measuring 2 gets the minimum of 24; an area 50
    // wide cuts the 56 to 50.
    float width = std::max(Text::MeasureWidth(text, 14) + 16.0f, 24.0f);
    if (area.width > 0) width = std::min(width, area.width);
    Rect r(area.cursor.x, area.cursor.y, width, kLineHeight);
    area.cursor.y += kLineHeight + kSpacing;
    return r;
}

bool GuiLayout::Button(const std::string& text)
{
    if (!Pass("Button")) return false;
    return Gui::Button(Next(text), text);
}

void GuiLayout::Label(const std::string& text)
{
    if (!Pass("Label")) return;
    Gui::Label(Next(text), text);
}

void GuiLayout::Space(float pixels)
{
    GuiSystem* gui = Pass("Space");
    if (!gui) return;
    if (gui->layout.empty()) gui->layout.push_back({Vector2::Zero(), 0});
    gui->layout.back().cursor.y += pixels;
}

}  // namespace engine
