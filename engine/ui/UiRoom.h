#pragma once

namespace engine {

class Engine;

/// Installs the UI room: the UI system (layout, placement, ray tests), the event system and the
/// immediate-mode GUI system, in that order; registers every UI component, asset, record and
/// enumeration by name; tells the input room where UI objects and GUI buttons are on the screen.
/// Call after InstallInput.
void InstallUi(Engine& engine);

}  // namespace engine
