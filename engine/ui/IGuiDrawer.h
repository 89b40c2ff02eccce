#pragma once

namespace engine {

/// A behaviour that draws in the immediate-mode GUI pass. Register it with GuiSystem::Register
/// (once, e.g. in Awake); while it is enabled on an active object its OnGUI runs every frame at the
/// rendering point. Lower depths are on top and get clicks first.
class IGuiDrawer {
public:
    virtual ~IGuiDrawer() = default;
    /// Draws with the Gui and GuiLayout calls.
    virtual void OnGUI() = 0;
    /// The drawer's depth (0 by default).
    virtual int GuiDepth() const { return 0; }
};

}  // namespace engine
