#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioManager;
class AudioSource;
struct PlaylistSong;
template <class T>
class TypeBuilder;

/// The one music player of an audio manager: plays the songs of a named playlist one after another on
/// its own audio source, with a volume of its own that can fade. Song volume = song volume x this
/// controller's volume x the manager's playlist master volume. Driven by its manager's Tick.
class PlaylistController : public Behaviour {
public:
    static void Reflect(TypeBuilder<PlaylistController>& t);

    /// The name of the playlist last started ("" before any).
    const std::string& PlaylistName() const { return playlistName_; }
    /// True while a song of the playlist is playing (false while paused or stopped).
    bool IsPlaying() const;
    /// True while paused by PausePlaylist.
    bool IsPaused() const { return active_ && paused_; }
    /// Starts playlist `name` from its first song; an unknown name logs a warning and changes nothing.
    void StartPlaylist(std::string_view name);
    /// Pauses the song where it is.
    void PausePlaylist();
    /// Continues a paused song from where it was.
    void UnpausePlaylist();
    /// Stops the music; the playlist name is kept.
    void StopPlaylist();

    /// The controller's own volume 0..1 (what fades change).
    float GetVolume() const { return volume_; }
    /// Sets the volume at once, ending any fade.
    void SetVolume(float volume);
    /// Moves the volume linearly to `target` over `seconds` of unscaled time (0: at once).
    void FadeToVolume(float target, float seconds);
    bool IsFading() const { return fadeTimeLeft_ > 0; }

    /// Index of the song in its playlist, -1 when none.
    int CurrentSongIndex() const { return active_ ? songIndex_ : -1; }
    /// The song now set, or null.
    const PlaylistSong* CurrentSong() const;
    /// The audio source that plays the songs.
    AudioSource* Source() const;

    /// Binds the controller to its manager (done by the manager at Awake).
    void SetManager(AudioManager* manager) { manager_ = manager; }
    /// Advances fades and moves on to the next song when one has ended.
    void Tick(float unscaledDelta);
    /// Recomputes the song source's volume from song, controller and master volume.
    void ApplyVolume();

    void Awake() override;

private:
    void PlaySong(int index);

    Ref<AudioManager> manager_;
    Ref<AudioSource> source_;
    std::string playlistName_;
    int songIndex_ = 0;
    bool active_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
    float fadeFrom_ = 1.0f, fadeTo_ = 1.0f, fadeTime_ = 0.0f, fadeTimeLeft_ = 0.0f;
};

}  // namespace engine
