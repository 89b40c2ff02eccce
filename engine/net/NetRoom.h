#pragma once

namespace engine {

class Engine;

/// Installs the network room: adds the NetSystem that runs web requests. Called once by InstallRooms.
void InstallNet(Engine& engine);

/// Starts opening the network library on its own thread now, ahead of InstallNet, so that the opening
/// overlaps the rest of start-up (the settings store's disk writes among it) instead of holding up the
/// first request. Installing the room later starts nothing new.
void PrepareNet();

}  // namespace engine
