#pragma once

namespace engine {

class Engine;

/// Installs the anim room: adds its systems to `engine` and registers its types by name.
void InstallAnim(Engine& engine);

}  // namespace engine
