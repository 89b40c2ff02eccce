/*
 * Turns two stored volumes into on/off switches and keeps registered audio sources, playlists and
 * UI toggles in step with them. Toggle and button handlers go through SetMixerMuted or
 * SetMusicMuted, which store the volume first and then mute or release the sources. Registration
 * gives a new source the current state, while Update follows time freezes and the arrival of an
 * audio manager. The source lists, the last applied freeze state and the checker reference are
 * static, so all instances work on the same data.
 */
#include "game/core/SoundSetting.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PersistentAudioSettings.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "game/core/TimeManager.h"

namespace {

// Only an exact stored 0 counts as muted: no value and 0.2 both give false, so an untouched switch
// reads as on.
bool IsMutedVolume(const std::optional<float>& volume)
{
    return volume.has_value() && *volume == 0.0f;
}

void DropDestroyed(std::vector<engine::Ref<engine::AudioSource>>& list)
{
    std::erase_if(list, [](const engine::Ref<engine::AudioSource>& s) { return s.IsEmpty(); });
}

bool Contains(const std::vector<engine::Ref<engine::AudioSource>>& list, const engine::AudioSource* audio)
{
    return std::any_of(list.begin(), list.end(), [audio](const auto& s) { return s.Get() == audio; });
}

std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

// kNone is static because the function returns a reference; a local string would be gone by the
// time CheckAudioManager compares it.
const std::string& ActiveSceneName()
{
    static const std::string kNone;
    engine::SceneManager* scenes = engine::SceneManager::Get();
    return scenes ? scenes->ActiveSceneName() : kNone;
}

}  // namespace

void SoundSetting::Reflect(engine::TypeBuilder<SoundSetting>& t)
{
    t.Field("debugLog", &SoundSetting::debugLog)
        .Field("addChangeEventListener", &SoundSetting::addChangeEventListener)
        .Field("music", &SoundSetting::music)
        .Field("sound", &SoundSetting::sound)
        .Method("OnSound", &SoundSetting::OnSound)
        .Method("OnMusic", &SoundSetting::OnMusic)
        .Method("OnSoundToggle", &SoundSetting::OnSoundToggle)
        .Method("OnMusicToggle", &SoundSetting::OnMusicToggle)
        .Method("ForceAllFreshState", &SoundSetting::ForceAllFreshState);
}

void Music::Reflect(engine::TypeBuilder<Music>& t)
{
    (void)t;
}

// ---------------------------------------------------------------- switches

bool SoundSetting::MixerMuted()
{
    return IsMutedVolume(engine::PersistentAudioSettings::GetMixerVolume());
}

bool SoundSetting::MusicMuted()
{
    return IsMutedVolume(engine::PersistentAudioSettings::GetMusicVolume());
}

bool SoundSetting::IsTimeFreeze()
{
    return TimeManager::IsTimeFreeze();
}

void SoundSetting::SetMixerMuted(bool muted)
{
    // Muting has to write exactly 0, because IsMutedVolume tests with == and would read a tiny
    // non-zero volume as switched on.
    engine::PersistentAudioSettings::SetMixerVolume(muted ? 0.0f : 1.0f);
    ApplySoundMute(muted);
}

void SoundSetting::ApplySoundMute(bool muted)
{
    ToggleMute(additionSoundList, muted);
    // Unmuting while frozen leaves these silent; the per-frame check lets them go once time runs.
    if (muted || !IsTimeFreeze()) ToggleMute(additionSoundMuteInTimeFreezeList, muted);
}

void SoundSetting::SetMusicMuted(bool muted)
{
    engine::PersistentAudioSettings::SetMusicVolume(muted ? 0.0f : 1.0f);
    // Reads the switch back from the store instead of using the argument, so this has to follow
    // SetMusicVolume; placed earlier it would apply the old state.
    ToggleMute(additionMusicList, MusicMuted());
    if (muted)
        PauseMusic();
    else
        ResumeMusic();
}

void SoundSetting::ToggleMute(const std::vector<engine::Ref<engine::AudioSource>>& sources, bool mute)
{
    for (const auto& ref : sources) {
        engine::AudioSource* audio = ref.Get();
        // A source already in the wanted mute state is skipped entirely, so repeated calls neither
        // pause nor unpause it again. One that something else paused while unmuted therefore stays
        // paused on an unmute call.
        if (!audio || audio->GetMute() == mute) continue;
        audio->SetMute(mute);
        // Pausing rather than only muting holds the playback position: a clip muted at 2 s goes on
        // from 2 s when released.
        if (mute && audio->IsPlaying())
            audio->Pause();
        else if (!mute && !audio->IsPlaying())
            audio->UnPause();
    }
}

void SoundSetting::CheckTimeScaleAdditionMixerMuted()
{
    // Leaves preNotMuteTimeFreeze untouched while sound is off, so a mismatch seen by Update
    // remains and is dealt with in the first check after sound returns.
    if (MixerMuted()) return;
    // The new state is recorded for all instances at once, so the first Update to notice a change
    // does the work and later ones in that frame see no difference.
    preNotMuteTimeFreeze = IsTimeFreeze();
    ToggleMute(additionSoundMuteInTimeFreezeList, preNotMuteTimeFreeze);
}

// ---------------------------------------------------------------- registration

void SoundSetting::AddToList(std::vector<engine::Ref<engine::AudioSource>>& target,
                             const std::vector<engine::AudioSource*>& audios, bool asList, bool mute)
{
    // With asList false only a source not yet listed gets the mute state; with asList true the
    // whole batch does, including sources listed earlier. For a batch of two with the first
    // already listed, only the second is added, yet both are toggled.
    DropDestroyed(target);
    std::vector<engine::Ref<engine::AudioSource>> given;
    for (engine::AudioSource* audio : audios) {
        if (!audio || audio->IsDestroyed()) continue;
        given.emplace_back(audio);
        if (!Contains(target, audio)) {
            target.emplace_back(audio);
            if (!asList) ToggleMute({engine::Ref<engine::AudioSource>(audio)}, mute);
        }
    }
    if (asList) ToggleMute(given, mute);
}

void SoundSetting::AdditionSoundAudio(engine::AudioSource* audio, bool muteInTimeFreeze)
{
    // Registration also makes sure the checker exists, because a scene may hold sources that need
    // freeze muting but no SoundSetting of its own to run Update.
    CheckTimeFreezeCheckerManager();
    // A time-freeze source registered while frozen starts silent, as the ones registered before it.
    bool mute = MixerMuted() || (muteInTimeFreeze && IsTimeFreeze());
    AddToList(muteInTimeFreeze ? additionSoundMuteInTimeFreezeList : additionSoundList, {audio}, false, mute);
}

void SoundSetting::AdditionSoundAudio(const std::vector<engine::AudioSource*>& audios, bool muteInTimeFreeze)
{
    CheckTimeFreezeCheckerManager();
    bool mute = MixerMuted() || (muteInTimeFreeze && IsTimeFreeze());
    AddToList(muteInTimeFreeze ? additionSoundMuteInTimeFreezeList : additionSoundList, audios, true, mute);
}

void SoundSetting::AdditionMusicAudio(engine::AudioSource* audio)
{
    AddToList(additionMusicList, {audio}, false, MusicMuted());
}

void SoundSetting::AdditionMusicAudio(const std::vector<engine::AudioSource*>& audios)
{
    AddToList(additionMusicList, audios, true, MusicMuted());
}

void SoundSetting::CheckTimeFreezeCheckerManager()
{
    if (TimeFreezeChecker) return;
    engine::GameObject* go = engine::GameObject::Create("SoundsTimeFreezeChecker");
    if (!go) return;
    engine::DontDestroyOnLoad(go);
    TimeFreezeChecker = go->AddComponent<SoundSetting>();
}

// Clears static state only; hasInit and nowScene of existing instances remain. Because the checker
// reference is emptied, the next sound registration or first Init creates a new checker object.
void SoundSetting::ResetRunState()
{
    soundSettingList.clear();
    additionSoundList.clear();
    additionSoundMuteInTimeFreezeList.clear();
    additionMusicList.clear();
    preNotMuteTimeFreeze = false;
    TimeFreezeChecker = engine::Ref<SoundSetting>();
}

// ---------------------------------------------------------------- instance

void SoundSetting::Start()
{
    soundSettingList.emplace_back(this);
    Init();
}

void SoundSetting::Init()
{
    if (hasInit) return;
    hasInit = true;
    CheckTimeFreezeCheckerManager();
    // Listeners are attached before FreshState, so setting a toggle there may call OnSound or
    // OnMusic. That only writes back the state just read: with sound on, isOn becomes true and
    // OnSound(true) stores unmuted again.
    if (addChangeEventListener) {
        if (engine::Toggle* toggle = sound.Get()) toggle->onValueChanged.AddListener(this, &SoundSetting::OnSound);
        if (engine::Toggle* toggle = music.Get()) toggle->onValueChanged.AddListener(this, &SoundSetting::OnMusic);
    }
    FreshState();
    viewAdditionSoundList = additionSoundList;
    viewAdditionSoundMuteInTimeFreezeList = additionSoundMuteInTimeFreezeList;
    viewAdditionMusicList = additionMusicList;
}

void SoundSetting::FreshState()
{
    const std::string now = std::to_string(engine::Time::RealtimeSinceStartup());
    if (debugLog) engine::Log::Error(GetName() + " -> FreshState " + now, this);
    if (engine::Toggle* toggle = sound.Get()) {
        bool on = !MixerMuted();
        toggle->SetIsOn(on);
        if (debugLog)
            engine::Log::Error(GetName() + " -> sound toggle item (" + toggle->GetName() + ") -> set isOn " +
                                   BoolText(on) + " -> " + now,
                               this);
    }
    if (engine::Toggle* toggle = music.Get()) {
        bool on = !MusicMuted();
        toggle->SetIsOn(on);
        if (debugLog)
            engine::Log::Error(GetName() + " -> music toggle item (" + toggle->GetName() + ") -> set isOn " +
                                   BoolText(on) + " -> " + now,
                               this);
    }
}

void SoundSetting::OnSound(bool isOn)
{
    if (debugLog)
        engine::Log::Error(GetName() + " -> OnSound set isOn " + BoolText(isOn) + " -> " +
                               std::to_string(engine::Time::RealtimeSinceStartup()),
                           this);
    SetMixerMuted(!isOn);
}

void SoundSetting::OnMusic(bool isOn)
{
    if (debugLog)
        engine::Log::Error(GetName() + " -> OnMusic set isOn " + BoolText(isOn) + " -> " +
                               std::to_string(engine::Time::RealtimeSinceStartup()),
                           this);
    SetMusicMuted(!isOn);
}

void SoundSetting::OnSoundToggle()
{
    // With no volume stored MixerMuted is false, so the first press mutes; the next finds 0 and
    // writes 1.
    SetMixerMuted(!MixerMuted());
    ForceAllFreshState();
}

void SoundSetting::OnMusicToggle()
{
    SetMusicMuted(!MusicMuted());
    ForceAllFreshState();
}

void SoundSetting::ForceAllFreshState()
{
    std::erase_if(soundSettingList, [](const engine::Ref<SoundSetting>& s) { return s.IsEmpty(); });
    // FreshState fires toggle events that may reach back here; walk a copy.
    std::vector<engine::Ref<SoundSetting>> snapshot = soundSettingList;
    for (const auto& ref : snapshot)
        if (SoundSetting* setting = ref.Get()) setting->FreshState();
}

void SoundSetting::Update()
{
    if (preNotMuteTimeFreeze != IsTimeFreeze()) CheckTimeScaleAdditionMixerMuted();
    CheckAudioManager();
}

void SoundSetting::CheckAudioManager()
{
    // Asked every frame: the name is copied only when it changed.
    const std::string& sceneName = ActiveSceneName();
    // Once a manager is held only the scene name is tracked; without one, the lookup runs once per
    // change of scene name rather than in every frame.
    if (audioManager_) {
        if (nowScene != sceneName) nowScene = sceneName;
        return;
    }
    if (sceneName == nowScene) return;
    nowScene = sceneName;
    audioManager_ = engine::AudioManager::Instance();
    // Writing each switch back with its own value sends it to the sources and playlists again. A
    // volume never stored reads as unmuted, so this step stores 1 for it.
    SetMusicMuted(MusicMuted());
    SetMixerMuted(MixerMuted());
}

// ---------------------------------------------------------------- playback wrappers

void SoundSetting::PlaySound(std::string_view group, float volume, float pitch, float delay)
{
    if (group.empty()) return;
    engine::AudioManager::PlaySound(group, volume, pitch, delay);
}

void SoundSetting::PlaySoundDelay(std::string_view group, float delay)
{
    PlaySound(group, 1.0f, 1.0f, delay);
}

void SoundSetting::PlaySound(std::string_view group, const engine::Vector3& position, engine::GameObject* parent,
                             float volume, float pitch, float delay)
{
    (void)position;
    if (group.empty()) return;
    engine::AudioManager::PlaySound3DAtTransform(group, parent ? parent->GetTransform() : nullptr, volume, pitch,
                                                 delay);
}

engine::AudioSource* SoundSetting::PlaySoundWithReturn(std::string_view group, float value)
{
    if (group.empty()) return nullptr;
    return engine::AudioManager::PlaySound(group, value);
}

void SoundSetting::StopSound(std::string_view group)
{
    if (group.empty()) return;
    engine::AudioManager::StopAllOfSound(group);
}

void SoundSetting::FadeOutAllOfSound(std::string_view group, float fadeTime)
{
    if (group.empty()) return;
    engine::AudioManager::FadeOutAllOfSound(group, fadeTime);
}

void SoundSetting::PlayMusic(std::string_view playlist, float delay, bool ignoreTimeScale)
{
    if (playlist.empty()) return;
    if (delay <= 0.0f) {
        StartPlaylist(playlist);
        return;
    }
    // The view may point at text that is gone when the timer fires, so the delayed call keeps its
    // own string copy.
    engine::Tweens::DelayedCall(
        delay, [name = std::string(playlist)] { StartPlaylist(name); }, ignoreTimeScale);
}

void SoundSetting::StartPlaylist(std::string_view playlist)
{
    if (playlist.empty()) return;
    engine::PlaylistController* controller = engine::AudioManager::OnlyPlaylistController();
    if (!controller) return;
    // When the controller is idle the playlist starts even if its name matches the current one;
    // while playing, only a different name starts, so a repeated request does not restart the
    // music.
    if (!controller->IsPlaying()) {
        engine::AudioManager::StartPlaylist(playlist);
        return;
    }
    if (controller->PlaylistName() != playlist) engine::AudioManager::StartPlaylist(playlist);
}

void SoundSetting::PauseMusic()
{
    engine::AudioManager::PauseAllPlaylists();
}

void SoundSetting::ResumeMusic()
{
    engine::AudioManager::UnpauseAllPlaylists();
}

void SoundSetting::StopMusic()
{
    engine::AudioManager::StopAllPlaylists();
}
