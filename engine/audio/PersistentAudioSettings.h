#pragma once
#include <optional>

namespace engine {

/// The two volumes the player's sound switches persist: the mixer volume (sound effects) and the music
/// volume, kept in the settings store across runs. Either may have never been stored, which reads as
/// "no value" (std::nullopt), distinct from a stored 0. Writing one also applies it to the running audio
/// manager: the mixer volume becomes its master volume, the music volume its playlist master volume.
class PersistentAudioSettings {
public:
    /// Settings-store keys of the two volumes.
    static constexpr const char* kMixerVolumeKey = "Audio.MixerVolume";
    static constexpr const char* kMusicVolumeKey = "Audio.MusicVolume";

    /// The stored mixer volume, or nullopt when never stored (or no settings store is open).
    static std::optional<float> GetMixerVolume();
    /// Stores the mixer volume (clamped to 0..1) and applies it to the running manager.
    static void SetMixerVolume(float volume);
    /// The stored music volume, or nullopt when never stored.
    static std::optional<float> GetMusicVolume();
    /// Stores the music volume (clamped to 0..1) and applies it to the running manager.
    static void SetMusicVolume(float volume);
    /// Forgets both stored volumes (they read as never stored again).
    static void Clear();
};

}  // namespace engine
