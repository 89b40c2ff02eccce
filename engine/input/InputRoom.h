#pragma once

namespace engine {

class Engine;

/// Installs the input room: the input system (devices, named axes, virtual-axis registries,
/// clipboard, vibration) and, after it, the input script runner; registers the input settings types.
void InstallInput(Engine& engine);

}  // namespace engine
