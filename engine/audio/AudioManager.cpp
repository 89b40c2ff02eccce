/*
 * Plays named sounds on a pool of child audio sources that Awake builds from the content's
 * settings. The static calls reach the active manager through the audio system, where OnEnable
 * registers it, and hand each request to Play, which takes an idle voice, places it, sets its
 * volume and starts it. From then on the voice carries its own fade and target, and Tick moves,
 * fades and retires it frame by frame until it can be forgotten. Music takes a separate path
 * through the playlist controller that Awake finds or creates.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PersistentAudioSettings.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"

namespace engine {

void SoundVariationSettings::Reflect(TypeBuilder<SoundVariationSettings>& t)
{
    t.Field("name", &SoundVariationSettings::name)
        .Field("clip", &SoundVariationSettings::clip)
        .Field("volume", &SoundVariationSettings::volume)
        .Field("pitch", &SoundVariationSettings::pitch)
        .Field("loop", &SoundVariationSettings::loop)
        .Field("voices", &SoundVariationSettings::voices);
}

void SoundGroupSettings::Reflect(TypeBuilder<SoundGroupSettings>& t)
{
    t.Field("name", &SoundGroupSettings::name)
        .Field("volume", &SoundGroupSettings::volume)
        .Field("spatialBlend", &SoundGroupSettings::spatialBlend)
        .Field("minDistance", &SoundGroupSettings::minDistance)
        .Field("maxDistance", &SoundGroupSettings::maxDistance)
        .Field("mode", &SoundGroupSettings::mode)
        .Field("variations", &SoundGroupSettings::variations);
}

void PlaylistSong::Reflect(TypeBuilder<PlaylistSong>& t)
{
    t.Field("name", &PlaylistSong::name).Field("clip", &PlaylistSong::clip).Field("volume", &PlaylistSong::volume);
}

void PlaylistSettings::Reflect(TypeBuilder<PlaylistSettings>& t)
{
    t.Field("name", &PlaylistSettings::name)
        .Field("songs", &PlaylistSettings::songs)
        .Field("loop", &PlaylistSettings::loop);
}

void AudioManager::Reflect(TypeBuilder<AudioManager>& t)
{
    // These are the settings content can supply. The voice pool, the busy list and the controller
    // are left out because Awake and Tick derive them at run time.
    t.Field("soundGroups", &AudioManager::soundGroups_)
        .Field("playlists", &AudioManager::playlists_)
        .Field("masterVolume", &AudioManager::masterVolume_)
        .Field("playlistMasterVolume", &AudioManager::playlistMasterVolume_)
        .Field("startPlaylist", &AudioManager::startPlaylist_)
        .Field("persistent", &AudioManager::persistent_);
}

// ------------------------------------------------------------------ lifecycle

void AudioManager::Awake()
{
    if (persistent_) {
        // The test on built_ matters: it is set at the end of Awake, so a persistent manager that
        // has not finished its own Awake does not count as the one to keep. The early return
        // leaves this copy without voices or a controller.
        for (AudioManager* other : FindObjectsOfType<AudioManager>(true))
            if (other != this && other->persistent_ && other->built_) {
                // The long-lived manager from an earlier scene stays; this copy goes.
                Destroy(GetGameObject());
                return;
            }
        DontDestroyOnLoad(GetGameObject());
    }
    if (auto v = PersistentAudioSettings::GetMixerVolume()) masterVolume_ = *v;
    if (auto v = PersistentAudioSettings::GetMusicVolume()) playlistMasterVolume_ = *v;
    // Clamping comes after the stored values are applied, so it covers both sources of the volume.
    // It also precedes BuildGroups and the controller setup, which therefore start from values in
    // 0..1.
    masterVolume_ = std::clamp(masterVolume_, 0.0f, 1.0f);
    playlistMasterVolume_ = std::clamp(playlistMasterVolume_, 0.0f, 1.0f);
    BuildGroups();

    PlaylistController* c = GetComponentInChildren<PlaylistController>(true);
    if (!c) {
        GameObject* go = GameObject::Create("PlaylistController");
        go->GetTransform()->SetParent(GetTransform(), false);
        c = go->AddComponent<PlaylistController>();
    }
    // The controller gets its manager here, before Start asks it to play startPlaylist_ by name.
    c->SetManager(this);
    controller_ = c;
    built_ = true;
}

void AudioManager::Start()
{
    if (!startPlaylist_.empty())
        if (PlaylistController* c = controller_.Get()) c->StartPlaylist(startPlaylist_);
}

void AudioManager::OnEnable()
{
    if (AudioSystem* sys = AudioSystem::Current()) sys->AddManager(this);
}

void AudioManager::OnDisable()
{
    if (AudioSystem* sys = AudioSystem::Current()) sys->RemoveManager(this);
}

void AudioManager::OnDestroy()
{
    if (AudioSystem* sys = AudioSystem::Current()) sys->RemoveManager(this);
}

void AudioManager::BuildGroups()
{
    groups_.clear();
    // busy_ holds indices into groups_, so clearing the groups makes every entry stale. Dropping
    // the flag forces Tick to collect the list again before it uses an index.
    busyValid_ = false;
    for (const SoundGroupSettings& settings : soundGroups_) {
        if (settings.name.empty()) {
            Log::Warning("A sound group without a name is skipped.", this);
            continue;
        }
        Group g;
        // The group works on its own copy, so the variation names filled in below do not change
        // soundGroups_.
        g.settings = settings;
        GameObject* groupObject = GameObject::Create(settings.name);
        groupObject->GetTransform()->SetParent(GetTransform(), false);
        g.object = groupObject;
        for (size_t vi = 0; vi < g.settings.variations.size(); ++vi) {
            SoundVariationSettings& var = g.settings.variations[vi];
            // An unnamed variation takes its clip's name, or the group's name when it has no clip
            // either.
            if (var.name.empty()) var.name = var.clip ? var.clip->name : settings.name;
            int voices = std::clamp(var.voices, 1, 32);
            for (int k = 0; k < voices; ++k) {
                // Voices are numbered from 1 only when there are several: "Horn" with 3 voices
                // gives "Horn 1" to "Horn 3", with 1 voice just "Horn". A setting of 0 still makes
                // one voice and 100 makes 32.
                GameObject* vo = GameObject::Create(voices > 1 ? var.name + " " + std::to_string(k + 1) : var.name);
                vo->GetTransform()->SetParent(groupObject->GetTransform(), false);
                auto* s = vo->AddComponent<AudioSource>();
                s->SetPlayOnAwake(false);
                s->SetClip(var.clip);
                s->SetLoop(var.loop);
                s->SetMinDistance(settings.minDistance);
                s->SetMaxDistance(settings.maxDistance);
                s->SetSpatialBlend(0.0f);
                Voice v;
                v.source = s;
                // The index leads back to the variation's volume and pitch, so variations must not
                // be reordered or removed once voices exist.
                v.variation = vi;
                g.voices.push_back(v);
            }
        }
        groups_.push_back(std::move(g));
    }
}

// ------------------------------------------------------------------ lookups

AudioManager* AudioManager::Instance()
{
    AudioSystem* sys = AudioSystem::Current();
    return sys ? sys->ActiveManager() : nullptr;
}

AudioManager* AudioManager::Need(std::string_view what)
{
    AudioManager* m = Instance();
    if (!m) {
        AudioSystem* sys = AudioSystem::Current();
        // The flag lives in the audio system and is shared by all requests, so whichever call
        // comes first is the one named in the log. With no audio system the result is null and
        // nothing is logged.
        if (sys && !sys->warnedNoManager) {
            sys->warnedNoManager = true;
            Log::Warning("No audio manager in the scene: '" + std::string(what) + "' and later requests do nothing.");
        }
    }
    return m;
}

AudioManager::Group* AudioManager::Find(std::string_view group)
{
    for (Group& g : groups_)
        if (g.settings.name == group) return &g;
    return nullptr;
}

const SoundGroupSettings* AudioManager::FindGroup(std::string_view group) const
{
    // Built groups are searched first, as their variation names are filled in. The content list
    // answers when there is no built group of that name, for example before Awake. If two groups
    // share a name, the earlier one wins.
    for (const Group& g : groups_)
        if (g.settings.name == group) return &g.settings;
    for (const SoundGroupSettings& s : soundGroups_)
        if (s.name == group) return &s;
    return nullptr;
}

const PlaylistSettings* AudioManager::FindPlaylist(std::string_view name) const
{
    for (const PlaylistSettings& p : playlists_)
        if (p.name == name) return &p;
    return nullptr;
}

// ------------------------------------------------------------------ playing

void AudioManager::Refresh(Group& g, Voice& v)
{
    AudioSource* s = v.source.Get();
    if (!s) return;
    const SoundVariationSettings& var = g.settings.variations[v.variation];
    // The product is rebuilt from its factors each time, so repeated calls cannot drift. A play at
    // 0.5 of a variation at 0.8 in a group at 1, with master 0.5 and no fade, gives 0.2.
    s->SetVolume(v.requested * var.volume * g.settings.volume * masterVolume_ * v.fade);
}

// Returns the voice to its idle state. Clearing both targets lets Busy turn false, and resetting
// the fade to 1 keeps an earlier fade-out from muting later use.
void AudioManager::StopVoice(Voice& v)
{
    if (AudioSource* s = v.source.Get()) s->Stop();
    v.fading = false;
    v.fade = 1.0f;
    v.at.Reset();
    v.follow.Reset();
}

// Collects the idle voices of the group, picks one by the group's mode, overwrites what its last
// use left behind, and starts it. The AtTransform and Follow placements need a non-null target;
// the public wrappers switch to TwoD when they have none.
AudioSource* AudioManager::Play(std::string_view group, float volume, float pitch, float delay, Placement placement,
                                Transform* target, const Vector3& position)
{
    Group* g = Find(group);
    if (!g) {
        Log::Warning("No sound group named '" + std::string(group) + "'.", this);
        return nullptr;
    }
    std::vector<size_t> free;
    for (size_t i = 0; i < g->voices.size(); ++i) {
        AudioSource* s = g->voices[i].source.Get();
        // A voice whose source is gone or has no clip is passed over, so a variation without a
        // clip is not picked.
        if (s && !s->IsPlaying() && s->GetClip()) free.push_back(i);
    }
    // A busy voice is not cut short for a new request; the request is dropped without a log line.
    if (free.empty()) return nullptr;
    size_t pick = free.front();
    if (g->settings.mode == VariationMode::Random) {
        // The draw is over free voices, not variations: a variation with 3 free voices has three
        // entries in it against one for a variation with a single free voice.
        pick = free[size_t(Random::Global().Range(0, int(free.size())))];
    } else {
        // Round robin over the voices, starting after the one used last.
        for (size_t i : free)
            if (i >= g->next) {
                pick = i;
                break;
            }
        // With voices 0 and 2 free and next at 1, voice 2 is picked and next becomes 3. If the
        // same two are free next time, none reaches 3, so pick keeps its starting value, the first
        // free voice, and the round begins again at 0.
        g->next = pick + 1;
    }
    Voice& v = g->voices[pick];
    AudioSource* s = v.source.Get();
    const SoundVariationSettings& var = g->settings.variations[v.variation];
    v.requested = std::clamp(volume, 0.0f, 1.0f);
    v.fade = 1.0f;
    v.fading = false;
    v.at.Reset();
    v.follow.Reset();
    // Only a negative pitch selects the variation's own; 0 is passed on as a real pitch.
    s->SetPitch(pitch >= 0 ? pitch : var.pitch);
    Transform* st = s->GetTransform();
    switch (placement) {
        case Placement::TwoD:
            s->SetSpatialBlend(0.0f);
            st->SetLocalPosition(Vector3::Zero());
            break;
        case Placement::AtTransform:
            s->SetSpatialBlend(g->settings.spatialBlend);
            st->SetPosition(target->GetPosition());
            // The target is remembered only so that the stop calls for a transform can find this
            // voice. Tick moves a voice by follow, not by at, so this one stays where it was
            // placed.
            v.at = target;
            break;
        case Placement::Follow:
            s->SetSpatialBlend(g->settings.spatialBlend);
            st->SetPosition(target->GetPosition());
            v.follow = target;
            break;
        case Placement::AtPosition:
            // Neither at nor follow is set here, so stopping the sounds of a transform does not
            // reach a voice played at a bare position.
            s->SetSpatialBlend(g->settings.spatialBlend);
            st->SetPosition(position);
            break;
    }
    // The volume is set before the source starts; otherwise the sound could begin at the level
    // left by the voice's previous use, such as the end of a fade.
    Refresh(*g, v);
    s->SetTime(0.0f);
    if (delay > 0)
        s->PlayDelayed(delay);
    else
        s->Play();
    // The source is returned only if it reports that it is playing after the start call, so
    // callers must expect null even when a voice was free.
    return s->IsPlaying() ? s : nullptr;
}

AudioSource* AudioManager::PlaySound(std::string_view group, float volume, float pitch, float delay)
{
    if (group.empty()) return nullptr;
    AudioManager* m = Need(group);
    return m ? m->Play(group, volume, pitch, delay, Placement::TwoD, nullptr, {}) : nullptr;
}

AudioSource* AudioManager::PlaySound3DAtTransform(std::string_view group, Transform* at, float volume, float pitch,
                                                  float delay)
{
    if (group.empty()) return nullptr;
    AudioManager* m = Need(group);
    if (!m) return nullptr;
    return m->Play(group, volume, pitch, delay, at ? Placement::AtTransform : Placement::TwoD, at, {});
}

AudioSource* AudioManager::PlaySound3DFollowTransform(std::string_view group, Transform* target, float volume,
                                                      float pitch, float delay)
{
    if (group.empty()) return nullptr;
    AudioManager* m = Need(group);
    if (!m) return nullptr;
    return m->Play(group, volume, pitch, delay, target ? Placement::Follow : Placement::TwoD, target, {});
}

AudioSource* AudioManager::PlaySound3DAtVector3(std::string_view group, const Vector3& position, float volume,
                                                float pitch, float delay)
{
    if (group.empty()) return nullptr;
    AudioManager* m = Need(group);
    return m ? m->Play(group, volume, pitch, delay, Placement::AtPosition, nullptr, position) : nullptr;
}

void AudioManager::StopAllOfSound(std::string_view group)
{
    if (group.empty()) return;
    AudioManager* m = Need(group);
    if (!m) return;
    if (Group* g = m->Find(group))
        for (Voice& v : g->voices) m->StopVoice(v);
}

void AudioManager::FadeOutAllOfSound(std::string_view group, float seconds)
{
    if (group.empty()) return;
    AudioManager* m = Need(group);
    Group* g = m ? m->Find(group) : nullptr;
    if (!g) return;
    for (Voice& v : g->voices) {
        AudioSource* s = v.source.Get();
        if (!s || !s->IsPlaying()) continue;
        // Handles 0 and negative times here, which also keeps the division below from dividing by
        // zero.
        if (!(seconds > 0)) {
            m->StopVoice(v);
            continue;
        }
        v.fading = true;
        // The rate starts from the current fade, not from 1. A voice at 1 fading over 2 seconds
        // loses 0.5 per second; asked again at 0.4 with 2 seconds, it loses 0.2 per second and
        // takes 2 more seconds.
        v.fadeStep = v.fade / seconds;
    }
}

void AudioManager::StopAllSoundsOfTransform(Transform* target)
{
    // The null check on target is essential: voices without a target hold empty references, which
    // would compare equal to null, and sounds unrelated to any object would stop.
    AudioManager* m = target ? Need("stop sounds of an object") : nullptr;
    if (!m) return;
    for (Group& g : m->groups_)
        for (Voice& v : g.voices)
            if (v.at.Get() == target || v.follow.Get() == target) m->StopVoice(v);
}

void AudioManager::StopSoundGroupOfTransform(std::string_view group, Transform* target)
{
    // A null target is turned away for the same reason as in StopAllSoundsOfTransform.
    AudioManager* m = target && !group.empty() ? Need(group) : nullptr;
    Group* g = m ? m->Find(group) : nullptr;
    if (!g) return;
    for (Voice& v : g->voices)
        if (v.at.Get() == target || v.follow.Get() == target) m->StopVoice(v);
}

void AudioManager::StopAllSounds()
{
    AudioManager* m = Need("stop all sounds");
    if (!m) return;
    for (Group& g : m->groups_)
        for (Voice& v : g.voices) m->StopVoice(v);
}

void AudioManager::StopEverything()
{
    StopAllSounds();
    StopAllPlaylists();
}

int AudioManager::PlayingVoiceCount(std::string_view group)
{
    // Queries go through Instance rather than Need, so asking without a manager neither logs nor
    // uses up the single warning.
    AudioManager* m = Instance();
    Group* g = m ? m->Find(group) : nullptr;
    if (!g) return 0;
    int n = 0;
    for (Voice& v : g->voices)
        if (AudioSource* s = v.source.Get(); s && s->IsPlaying()) ++n;
    return n;
}

bool AudioManager::HasSoundGroup(std::string_view group)
{
    AudioManager* m = Instance();
    return m && m->FindGroup(group);
}

float AudioManager::GetMasterVolume()
{
    AudioManager* m = Instance();
    return m ? m->masterVolume_ : 1.0f;
}

void AudioManager::SetMasterVolume(float volume)
{
    if (AudioManager* m = Need("master volume")) m->ApplyMasterVolume(volume);
}

void AudioManager::ApplyMasterVolume(float volume)
{
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Refreshes every voice at once, so a source's volume is already right when this returns,
    // without waiting for the next Tick.
    for (Group& g : groups_)
        for (Voice& v : g.voices) Refresh(g, v);
}

void AudioManager::ApplyPlaylistMasterVolume(float volume)
{
    playlistMasterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Song volume is worked out by the controller, so it has to be told; without a controller the
    // value is just stored.
    if (PlaylistController* c = controller_.Get()) c->ApplyVolume();
}

// ------------------------------------------------------------------ playlists

PlaylistController* AudioManager::Controller() const
{
    return controller_.Get();
}

PlaylistController* AudioManager::OnlyPlaylistController()
{
    AudioManager* m = Need("playlist controller");
    // Can be null even with a manager, when its controller does not exist, so callers check the
    // result.
    return m ? m->controller_.Get() : nullptr;
}

void AudioManager::StartPlaylist(std::string_view name)
{
    if (name.empty()) return;
    if (PlaylistController* c = OnlyPlaylistController()) c->StartPlaylist(name);
}

void AudioManager::PauseAllPlaylists()
{
    if (PlaylistController* c = OnlyPlaylistController()) c->PausePlaylist();
}

void AudioManager::UnpauseAllPlaylists()
{
    if (PlaylistController* c = OnlyPlaylistController()) c->UnpausePlaylist();
}

void AudioManager::StopAllPlaylists()
{
    if (PlaylistController* c = OnlyPlaylistController()) c->StopPlaylist();
}

float AudioManager::GetPlaylistMasterVolume()
{
    AudioManager* m = Instance();
    return m ? m->playlistMasterVolume_ : 1.0f;
}

void AudioManager::SetPlaylistMasterVolume(float volume)
{
    if (AudioManager* m = Need("playlist master volume")) m->ApplyPlaylistMasterVolume(volume);
}

void AudioManager::FadeAllPlaylistsToVolume(float volume, float seconds)
{
    if (PlaylistController* c = OnlyPlaylistController()) c->FadeToVolume(volume, seconds);
}

// ------------------------------------------------------------------ frame

bool AudioManager::Busy(const Voice& v)
{
    AudioSource* s = v.source.Get();
    // A voice that has stopped but still has a fade or a target counts as busy, so Tick visits it
    // once more and clears them.
    return s && (s->IsPlaying() || v.fading || v.at || v.follow);
}

// Visits only the voices in busy_ and shortens that list as they finish. The full scan over all
// groups runs only after a source has started somewhere or the groups were rebuilt, so quiet
// frames cost little.
void AudioManager::Tick(float unscaledDelta)
{
    // An idle voice stays idle until a source starts: only a start makes a voice sound again, and
    // fading and placement are only set on a voice that sounds.
    if (!busyValid_ || busyStarts_ != AudioSource::Starts()) {
        busy_.clear();
        for (size_t gi = 0; gi < groups_.size(); ++gi)
            for (size_t vi = 0; vi < groups_[gi].voices.size(); ++vi)
                if (Busy(groups_[gi].voices[vi])) busy_.emplace_back(uint32_t(gi), uint32_t(vi));
        busyStarts_ = AudioSource::Starts();
        busyValid_ = true;
    }
    // Survivors are moved to the front in place. kept never passes i, so no unread entry is
    // overwritten: if the second of three voices has ended, the first and third end up in slots 0
    // and 1 and the list shrinks to 2.
    size_t kept = 0;
    for (size_t i = 0; i < busy_.size(); ++i) {
        Group& g = groups_[busy_[i].first];
        Voice& v = g.voices[busy_[i].second];
        AudioSource* s = v.source.Get();
        // Skipping here also leaves the entry out of the kept ones, so a voice without a source
        // drops off the list.
        if (!s) continue;
        if (!s->IsPlaying()) {
            // Ended by itself: forget where it was played.
            if (v.fading || v.at || v.follow) StopVoice(v);
        } else {
            // With no target to follow, the source stays at its last position and plays on.
            if (Transform* f = v.follow.Get()) s->GetTransform()->SetPosition(f->GetPosition());
            bool stopped = false;
            if (v.fading) {
                // At a step of 0.5 per second and a frame of 0.1 seconds, the fade goes from 1 to
                // 0.95. The floor of 0 keeps a long frame from giving a negative volume.
                v.fade = std::max(0.0f, v.fade - v.fadeStep * unscaledDelta);
                if (v.fade <= 0) {
                    StopVoice(v);
                    stopped = true;
                }
            }
            // StopVoice has just set the fade back to 1, so refreshing after it would put the
            // stopped source back at its unfaded volume.
            if (!stopped) Refresh(g, v);
        }
        // Checked after the work above, so a voice that ended or faded out in this frame leaves
        // the list right away.
        if (Busy(v)) busy_[kept++] = busy_[i];
    }
    busy_.resize(kept);
    // Runs even when no voice is busy, since music does not depend on the sound groups.
    if (PlaylistController* c = controller_.Get()) c->Tick(unscaledDelta);
}

}  // namespace engine
