/*
 * Runs a playlist as a small state machine over one audio source: active_, paused_ and songIndex_
 * say what should sound, and Tick compares that with what the source is doing. Awake has to run
 * first, since it supplies the source; without one the calls change state but nothing sounds. The
 * playlist is looked up by name through the manager each time it is needed, not held by pointer.
 */
#include "engine/audio/PlaylistController.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void PlaylistController::Reflect(TypeBuilder<PlaylistController>& t)
{
    t.Property("volume", &PlaylistController::GetVolume, &PlaylistController::SetVolume)
        .Method("PausePlaylist", &PlaylistController::PausePlaylist)
        .Method("UnpausePlaylist", &PlaylistController::UnpausePlaylist)
        .Method("StopPlaylist", &PlaylistController::StopPlaylist);
}

void PlaylistController::Awake()
{
    AudioSource* s = GetComponent<AudioSource>();
    if (!s) s = GetGameObject()->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    // A looping source would not stop by itself, and Tick recognises the end of a song by the
    // source having stopped.
    s->SetLoop(false);
    s->SetSpatialBlend(0.0f);
    // Music keeps playing while the game pauses the listener (menus over a frozen game).
    s->SetIgnoreListenerPause(true);
    source_ = s;
    // A manager already bound through SetManager is kept; the search upwards is only the fallback.
    if (!manager_) manager_ = GetComponentInParent<AudioManager>(true);
}

AudioSource* PlaylistController::Source() const
{
    return source_.Get();
}

bool PlaylistController::IsPlaying() const
{
    AudioSource* s = source_.Get();
    return active_ && !paused_ && s && s->IsPlaying();
}

const PlaylistSong* PlaylistController::CurrentSong() const
{
    AudioManager* m = manager_.Get();
    const PlaylistSettings* p = m && active_ ? m->FindPlaylist(playlistName_) : nullptr;
    // The index is checked on each call because the list may have changed since the song began.
    // The result points into the manager's song list, so use it at once and do not keep it.
    if (!p || songIndex_ < 0 || songIndex_ >= int(p->songs.size())) return nullptr;
    return &p->songs[size_t(songIndex_)];
}

void PlaylistController::StartPlaylist(std::string_view name)
{
    AudioManager* m = manager_.Get();
    const PlaylistSettings* p = m ? m->FindPlaylist(name) : nullptr;
    if (!p) {
        Log::Warning("No playlist named '" + std::string(name) + "'; the music is unchanged.", this);
        return;
    }
    playlistName_ = p->name;
    // Must be set before PlaySong: CurrentSong returns null while inactive, and PlaySong would
    // then only stop the source.
    active_ = true;
    paused_ = false;
    if (p->songs.empty()) Log::Warning("Playlist '" + p->name + "' has no songs.", this);
    PlaySong(0);
}

void PlaylistController::PlaySong(int index)
{
    songIndex_ = index;
    AudioSource* s = source_.Get();
    const PlaylistSong* song = CurrentSong();
    if (!s) return;
    s->Stop();
    // The old song has been stopped by now, so an entry without a clip leaves silence, and the
    // next Tick moves past it.
    if (!song || !song->clip) return;
    s->SetClip(song->clip);
    ApplyVolume();
    if (s->IsActiveAndEnabled()) s->Play();
}

void PlaylistController::PausePlaylist()
{
    if (!active_) return;
    // The flag also keeps Tick from taking the silent source for a song that has ended.
    paused_ = true;
    if (AudioSource* s = source_.Get()) s->Pause();
}

void PlaylistController::UnpausePlaylist()
{
    if (!active_ || !paused_) return;
    paused_ = false;
    if (AudioSource* s = source_.Get()) s->UnPause();
}

void PlaylistController::StopPlaylist()
{
    active_ = false;
    paused_ = false;
    if (AudioSource* s = source_.Get()) s->Stop();
}

void PlaylistController::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Without this a running fade would overwrite the new volume on the next Tick.
    fadeTimeLeft_ = 0;
    ApplyVolume();
}

void PlaylistController::FadeToVolume(float target, float seconds)
{
    target = std::clamp(target, 0.0f, 1.0f);
    // Written as a negation so that NaN is caught along with zero and negative times; fadeTime_ is
    // therefore above 0 whenever Tick divides by it.
    if (!(seconds > 0)) {
        SetVolume(target);
        return;
    }
    // Starting from the present volume lets a new fade take over from an unfinished one without a
    // jump.
    fadeFrom_ = volume_;
    fadeTo_ = target;
    fadeTime_ = seconds;
    fadeTimeLeft_ = seconds;
}

void PlaylistController::ApplyVolume()
{
    AudioSource* s = source_.Get();
    if (!s) return;
    AudioManager* m = manager_.Get();
    const PlaylistSong* song = CurrentSong();
    float master = m ? m->PlaylistMasterVolume() : 1.0f;
    s->SetVolume((song ? song->volume : 1.0f) * volume_ * master);
}

void PlaylistController::Tick(float unscaledDelta)
{
    if (fadeTimeLeft_ > 0) {
        fadeTimeLeft_ = std::max(0.0f, fadeTimeLeft_ - unscaledDelta);
        // k runs from 0 to 1. Fading from 1 to 0 over 2 seconds with 0.5 left gives k = 0.75 and a
        // volume of 0.25.
        float k = 1.0f - fadeTimeLeft_ / fadeTime_;
        volume_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * k;
    }
    // Applied on every tick, fading or not, so a changed song or master volume reaches the source.
    ApplyVolume();
    AudioSource* s = source_.Get();
    if (!active_ || paused_ || !s || s->IsPlaying()) return;
    AudioManager* m = manager_.Get();
    const PlaylistSettings* p = m ? m->FindPlaylist(playlistName_) : nullptr;
    if (!p || p->songs.empty()) return;
    // The song ended by itself: on to the next, or round again, or the playlist is over.
    int next = songIndex_ + 1;
    // With three songs, index 2 leads to 3, which wraps to 0 when looping and otherwise ends the
    // playlist.
    if (next >= int(p->songs.size())) {
        if (!p->loop) {
            active_ = false;
            return;
        }
        next = 0;
    }
    PlaySong(next);
}

}  // namespace engine
