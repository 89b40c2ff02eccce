#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioManager;
class AudioSource;
class GameObject;
class Toggle;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The player's two sound switches (sound effects, music), kept as the audio manager's persistent
/// mixer and music volumes, plus the game's own audio sources that follow them. Sources registered
/// with "mute in time freeze" also fall silent while the game's time is frozen.
///
/// Any object may carry one, with or without its two toggles: the hidden checker
/// "SoundsTimeFreezeChecker" (created by the first instance to start or the first sound
/// registration, kept for the run) has none, so every use of the toggles tolerates their absence.
/// Every instance, the checker included, applies the time-freeze muting and re-applies the switches
/// when a scene brings a new audio manager.
class SoundSetting : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SoundSetting>& t);

    // ---- switches
    /// The sound switch: true only when a mixer volume of 0 is stored (never stored reads false).
    static bool MixerMuted();
    /// Stores the mixer volume (0 muted, 1 not) and mutes or unmutes the registered sound sources;
    /// unmuting while time is frozen leaves the time-freeze sources silent until time runs again.
    static void SetMixerMuted(bool muted);
    /// The music switch, read as MixerMuted.
    static bool MusicMuted();
    /// Stores the music volume, mutes or unmutes the registered music sources and pauses (muted) or
    /// resumes the playlists.
    static void SetMusicMuted(bool muted);
    /// True while the game's time is frozen (TimeManager).
    static bool IsTimeFreeze();

    // ---- registration of the game's own sources (destroyed entries are dropped on every call)
    /// Registers a sound source; it takes the current sound state at once.
    static void AdditionSoundAudio(engine::AudioSource* audio, bool muteInTimeFreeze = true);
    /// Registers sound sources; the given ones are brought to the current sound state.
    static void AdditionSoundAudio(const std::vector<engine::AudioSource*>& audios, bool muteInTimeFreeze = true);
    /// Registers a music source; it takes the current music state at once.
    static void AdditionMusicAudio(engine::AudioSource* audio);
    /// Registers music sources.
    static void AdditionMusicAudio(const std::vector<engine::AudioSource*>& audios);

    /// Makes sure the hidden checker object exists (created and kept across scene loads when missing).
    static void CheckTimeFreezeCheckerManager();
    /// Applies the time-freeze muting when the frozen state changed since last applied; nothing while
    /// sound is muted.
    static void CheckTimeScaleAdditionMixerMuted();
    /// Sets the mute state of every live source of `sources`; a source being muted while playing
    /// pauses, one being unmuted while not playing unpauses.
    static void ToggleMute(const std::vector<engine::Ref<engine::AudioSource>>& sources, bool mute);

    // ---- handlers bound to controls
    /// Toggle handler: sound plays when `isOn`.
    void OnSound(bool isOn);
    /// Toggle handler: music plays when `isOn`.
    void OnMusic(bool isOn);
    /// Button handler: flips the sound switch and refreshes every instance's toggles.
    void OnSoundToggle();
    /// Button handler: flips the music switch and refreshes every instance's toggles.
    void OnMusicToggle();
    /// Brings the toggles of every started instance in line with the switches.
    void ForceAllFreshState();
    /// Brings this instance's toggles (those it has) in line with the switches.
    void FreshState();
    /// Runs once: the checker, the toggle bindings, FreshState and the inspection copies.
    void Init();

    // ---- playback wrappers (empty names do nothing)
    /// Plays `group` in 2D; a pitch below 0 keeps the variation's own.
    static void PlaySound(std::string_view group, float volume = 1.0f, float pitch = -1.0f, float delay = 0.0f);
    /// PlaySound at volume 1 and pitch 1 after `delay` seconds.
    static void PlaySoundDelay(std::string_view group, float delay);
    /// Plays `group` in 3D at `parent`'s place (2D without a parent); `position` is not used.
    static void PlaySound(std::string_view group, const engine::Vector3& position, engine::GameObject* parent,
                          float volume = 1.0f, float pitch = -1.0f, float delay = 0.0f);
    /// Plays `group` at volume `value`; the playing source, or null when nothing plays.
    static engine::AudioSource* PlaySoundWithReturn(std::string_view group, float value);
    /// Stops every playing instance of `group`.
    static void StopSound(std::string_view group);
    /// Fades every playing instance of `group` out over `fadeTime` seconds.
    static void FadeOutAllOfSound(std::string_view group, float fadeTime);
    /// StartPlaylist now, or after `delay` seconds by a tween delayed call (real time when asked).
    static void PlayMusic(std::string_view playlist, float delay = 0.0f, bool ignoreTimeScale = false);
    /// Starts `playlist` unless it is the one already playing.
    static void StartPlaylist(std::string_view playlist);
    /// Pause, resume or stop all playlists.
    static void PauseMusic();
    static void ResumeMusic();
    static void StopMusic();

    /// Forgets the run-wide lists and state (a new run in the same process, e.g. between tests).
    static void ResetRunState();

    void Start() override;
    void Update() override;

    bool debugLog = false;
    bool addChangeEventListener = true;
    engine::Ref<engine::Toggle> music;
    engine::Ref<engine::Toggle> sound;

    static inline std::vector<engine::Ref<SoundSetting>> soundSettingList;
    static inline std::vector<engine::Ref<engine::AudioSource>> additionSoundList;
    static inline std::vector<engine::Ref<engine::AudioSource>> additionSoundMuteInTimeFreezeList;
    static inline std::vector<engine::Ref<engine::AudioSource>> additionMusicList;
    static inline bool preNotMuteTimeFreeze = false;
    static inline engine::Ref<SoundSetting> TimeFreezeChecker;

    std::vector<engine::Ref<engine::AudioSource>> viewAdditionSoundList;
    std::vector<engine::Ref<engine::AudioSource>> viewAdditionSoundMuteInTimeFreezeList;
    std::vector<engine::Ref<engine::AudioSource>> viewAdditionMusicList;
    bool hasInit = false;
    std::string nowScene;

private:
    static void AddToList(std::vector<engine::Ref<engine::AudioSource>>& target,
                          const std::vector<engine::AudioSource*>& audios, bool asList, bool mute);
    static void ApplySoundMute(bool muted);
    void CheckAudioManager();

    engine::Ref<engine::AudioManager> audioManager_;
};

/// A SoundSetting under its music name; it adds nothing.
class Music : public SoundSetting {
public:
    static void Reflect(engine::TypeBuilder<Music>& t);
};
