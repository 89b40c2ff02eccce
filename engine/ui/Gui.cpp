/*
 * Implements the immediate-mode drawing calls by recording commands on the current GuiSystem
 * instead of drawing at once. Each drawing call first goes through Pass, which lets it continue
 * only during a GUI pass, and then through Record, which fills in a command and adds it.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Log.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
GuiSystem* Pass(const char* call)
{
    GuiSystem* gui = GuiSystem::Current();
    if (gui && gui->InPass()) return gui;
    Log::Error(std::string("Gui::") + call + " called outside OnGUI; ignored.");
    return nullptr;
}

// The drawing colour is copied into the command, so a later SetColor affects only the commands
// recorded after it.
void Record(GuiSystem* gui, GuiCommand::Kind kind, const Rect& rect, const std::string& text,
            std::shared_ptr<Asset> texture = nullptr, bool clicked = false)
{
    GuiCommand c;
    c.kind = kind;
    c.rect = rect;
    c.text = text;
    c.texture = std::move(texture);
    c.color = gui->color;
    c.clicked = clicked;
    gui->Add(std::move(c));
}
}  // namespace

Color Gui::GetColor()
{
    GuiSystem* gui = GuiSystem::Current();
    // White is the neutral answer when no GUI system exists; unlike the drawing calls, the colour
    // accessors do not require a pass.
    return gui ? gui->color : Color::White();
}

void Gui::SetColor(Color color)
{
    if (GuiSystem* gui = GuiSystem::Current()) gui->color = color;
}

void Gui::DrawTexture(const Rect& rect, std::shared_ptr<Asset> texture)
{
    if (GuiSystem* gui = Pass("DrawTexture")) Record(gui, GuiCommand::Kind::Texture, rect, "", std::move(texture));
}

void Gui::Label(const Rect& rect, const std::string& text)
{
    if (GuiSystem* gui = Pass("Label")) Record(gui, GuiCommand::Kind::Label, rect, text);
}

void Gui::Box(const Rect& rect, const std::string& text)
{
    if (GuiSystem* gui = Pass("Box")) Record(gui, GuiCommand::Kind::Box, rect, text);
}

bool Gui::Button(const Rect& rect, const std::string& text)
{
    GuiSystem* gui = Pass("Button");
    if (!gui) return false;
    // The click is settled before recording because the command carries the result too.
    bool clicked = gui->TakeClick(rect);
    Record(gui, GuiCommand::Kind::Button, rect, text, nullptr, clicked);
    return clicked;
}

std::string Gui::TextArea(const Rect& rect, const std::string& text)
{
    if (GuiSystem* gui = Pass("TextArea")) Record(gui, GuiCommand::Kind::TextArea, rect, text);
    return text;
}

}  // namespace engine
