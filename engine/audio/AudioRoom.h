#pragma once

namespace engine {

class Engine;

/// Installs the audio room: adds the audio system to `engine` and registers the clip, source,
/// listener, audio manager, playlist controller and event-sound types by name.
void InstallAudio(Engine& engine);

}  // namespace engine
