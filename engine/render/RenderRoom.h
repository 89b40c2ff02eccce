#pragma once

namespace engine {

class Engine;

/// Installs the render room: adds its systems to `engine` and registers its types by name.
void InstallRender(Engine& engine);

}  // namespace engine
