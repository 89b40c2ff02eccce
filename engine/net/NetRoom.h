#pragma once

namespace engine {

class Engine;

/// Installs the network room: adds the NetSystem that runs web requests. Called once by InstallRooms.
void InstallNet(Engine& engine);

}  // namespace engine
