#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Behaviour;
class IGuiDrawer;

/// One call of the immediate-mode GUI, as drawn. Rectangles are in GUI space: pixels with the origin
/// at the screen's top-left corner, y down.
struct GuiCommand {
    enum class Kind { Texture, Label, Button, TextArea, Box };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    std::shared_ptr<Asset> texture;
    Color color = Color::White();  ///< the drawing colour at the call (a texture's tint)
    int depth = 0;
    bool clicked = false;  ///< a button that returned true
    std::string owner;     ///< the drawing object's name
};

/// The immediate-mode GUI pass. Once per frame at the rendering point (OnRender) it runs OnGUI of
/// every registered drawer that is enabled on an active object, topmost (lowest depth) first so that
/// clicks go to the top; the commands are then kept in paint order (bottom first) until the next
/// pass, for tests and a renderer. A button returns true in the frame the pointer (mouse button 0
/// or the first finger) is released over it after being pressed over it; the first button to claim
/// a release takes it.
class GuiSystem : public EngineSystem {
public:
    /// The GUI system of the running engine, or null.
    static GuiSystem* Current();
    /// Registers `drawer`, a behaviour that implements IGuiDrawer; an error log otherwise.
    static void Register(Behaviour* drawer);
    /// Unregisters `drawer`.
    static void Unregister(Behaviour* drawer);

    /// The last pass's commands in paint order.
    const std::vector<GuiCommand>& Commands() const { return commands_; }
    /// The screen point (pixels, origin bottom-left) of the centre of the last pass's button labelled
    /// `label`, the topmost when several; false when none was drawn.
    bool FindButton(std::string_view label, Vector2& screenPoint) const;

    /// Runs the pass (see the class comment).
    void OnRender() override;
    void OnComponentDestroyed(Component* component) override;

    // ---- the drawing calls of the pass in progress (Gui and GuiLayout forward here)
    /// True while the pass runs.
    bool InPass() const { return inPass_; }
    /// Records a command of the drawer being run.
    void Add(GuiCommand command);
    /// Whether a button at `rect` was clicked this frame (claims the click).
    bool TakeClick(const Rect& rect);
    Color color = Color::White();
    struct LayoutArea {
        Vector2 cursor;
        float width = 0;
    };
    std::vector<LayoutArea> layout;

private:
    struct Drawer {
        Ref<Behaviour> owner;
        IGuiDrawer* drawer;
        int order;
    };
    std::vector<Drawer> drawers_;
    std::vector<GuiCommand> commands_;
    std::vector<GuiCommand> current_;
    int nextOrder_ = 0;
    bool inPass_ = false;
    int depth_ = 0;
    std::string owner_;
    bool pressed_ = false;
    Vector2 pressPoint_;
    bool released_ = false;
    Vector2 releasePoint_;
    bool claimed_ = false;
};

}  // namespace engine
