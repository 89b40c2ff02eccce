#pragma once

namespace engine {

class Engine;

/// Installs every engine room's systems and registers their types with `engine`. Called once by
/// the runtime right after the engine is made.
void InstallRooms(Engine& engine);

}  // namespace engine
