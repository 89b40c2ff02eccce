#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioSource;
class GameObject;
class PlaylistController;
class Transform;
template <class T>
class TypeBuilder;

/// How a sound group picks among its variations.
enum class VariationMode { Random = 0, Sequential = 1 };

/// One variation of a sound group: a clip with its own volume and pitch, played on `voices` sources.
struct SoundVariationSettings {
    std::string name;  ///< defaults to the clip's name
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int voices = 1;  ///< how many instances of this variation can sound at once
    static void Reflect(TypeBuilder<SoundVariationSettings>& t);
};

/// A named sound group as content defines it on the audio manager.
struct SoundGroupSettings {
    std::string name;
    float volume = 1.0f;
    float spatialBlend = 1.0f;  ///< used by the 3D plays; 2D plays use 0
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    VariationMode mode = VariationMode::Random;
    std::vector<SoundVariationSettings> variations;
    static void Reflect(TypeBuilder<SoundGroupSettings>& t);
};

/// One song of a playlist.
struct PlaylistSong {
    std::string name;  ///< defaults to the clip's name
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    static void Reflect(TypeBuilder<PlaylistSong>& t);
};

/// A named playlist: songs played one after another, from the top again when `loop` is set.
struct PlaylistSettings {
    std::string name;
    std::vector<PlaylistSong> songs;
    bool loop = true;
    static void Reflect(TypeBuilder<PlaylistSettings>& t);
};

/// The audio manager: named sound groups and playlists defined in content, played by name.
///
/// Each variation of a group is a child object with an audio source; a play takes a free one and returns
/// its source (null when the group is unknown or every voice of it is busy). A voice's source volume is
/// always: asked volume x variation volume x group volume x master (mixer) volume x its fade, so the
/// state a test reads is exactly what would be heard before listener and distance.
/// Music runs on the single playlist controller (a child "PlaylistController", made at Awake when the
/// content does not place one); its song volume is song x controller fade volume x playlist master.
/// At Awake the persistent mixer and music volumes (PersistentAudioSettings), when ever stored, replace
/// the content's master and playlist master volumes. Fades and followers run on unscaled time in the
/// audio system's step. The static operations act on the first enabled manager, and log a warning
/// (once per run) and do nothing when there is none.
class AudioManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<AudioManager>& t);

    /// The first enabled audio manager of the loaded scenes, or null.
    static AudioManager* Instance();

    // ---- sound groups (static: through Instance)
    /// Plays group `group` in 2D at `volume`, with `pitch` (below 0: the variation's own) after `delay`
    /// seconds. Returns the playing source, or null (empty name, unknown group, no free voice, no manager).
    static AudioSource* PlaySound(std::string_view group, float volume = 1.0f, float pitch = -1.0f, float delay = 0.0f);
    /// Plays in 3D at `at`'s current position (the voice stays there). Null `at` plays in 2D.
    static AudioSource* PlaySound3DAtTransform(std::string_view group, Transform* at, float volume = 1.0f,
                                               float pitch = -1.0f, float delay = 0.0f);
    /// Plays in 3D following `target` every frame until the voice ends.
    static AudioSource* PlaySound3DFollowTransform(std::string_view group, Transform* target, float volume = 1.0f,
                                                   float pitch = -1.0f, float delay = 0.0f);
    /// Plays in 3D at a world position.
    static AudioSource* PlaySound3DAtVector3(std::string_view group, const Vector3& position, float volume = 1.0f,
                                             float pitch = -1.0f, float delay = 0.0f);
    /// Stops every playing voice of `group`.
    static void StopAllOfSound(std::string_view group);
    /// Fades every playing voice of `group` to silence over `seconds` (unscaled), then stops it;
    /// 0 or less stops at once.
    static void FadeOutAllOfSound(std::string_view group, float seconds);
    /// Stops every voice that was played at or follows `target`.
    static void StopAllSoundsOfTransform(Transform* target);
    /// Stops the voices of `group` that were played at or follow `target`.
    static void StopSoundGroupOfTransform(std::string_view group, Transform* target);
    /// Stops every voice of every group.
    static void StopAllSounds();
    /// Stops every voice and every playlist.
    static void StopEverything();
    /// Voices of `group` now playing.
    static int PlayingVoiceCount(std::string_view group);
    /// True when the manager defines `group`.
    static bool HasSoundGroup(std::string_view group);
    /// The master (mixer) volume of sound groups, 0..1; 1 without a manager.
    static float GetMasterVolume();
    /// Sets the master volume for this scene's manager (not persisted; see PersistentAudioSettings).
    static void SetMasterVolume(float volume);

    // ---- playlists (static: through Instance)
    /// The single playlist controller, or null without a manager.
    static PlaylistController* OnlyPlaylistController();
    /// Starts playlist `name` from its first song on the controller (even when it already plays).
    static void StartPlaylist(std::string_view name);
    /// Pauses, resumes or stops the playlist controller.
    static void PauseAllPlaylists();
    static void UnpauseAllPlaylists();
    static void StopAllPlaylists();
    /// The playlists' master volume 0..1; 1 without a manager.
    static float GetPlaylistMasterVolume();
    static void SetPlaylistMasterVolume(float volume);
    /// Fades the controller's own volume to `volume` over `seconds` of unscaled time.
    static void FadeAllPlaylistsToVolume(float volume, float seconds);

    // ---- instance side
    /// The settings of `group`, or null.
    const SoundGroupSettings* FindGroup(std::string_view group) const;
    /// The playlist `name`, or null.
    const PlaylistSettings* FindPlaylist(std::string_view name) const;
    float MasterVolume() const { return masterVolume_; }
    float PlaylistMasterVolume() const { return playlistMasterVolume_; }
    void ApplyMasterVolume(float volume);
    void ApplyPlaylistMasterVolume(float volume);
    /// This manager's playlist controller (null before Awake).
    PlaylistController* Controller() const;
    /// Runs fades, followers and the playlist; called by the audio system each frame.
    void Tick(float unscaledDelta);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        Ref<AudioSource> source;
        size_t variation = 0;
        float requested = 1.0f;
        float fade = 1.0f;
        float fadeStep = 0.0f;  // fade change per second while fading out
        bool fading = false;
        Ref<Transform> at;
        Ref<Transform> follow;
    };
    struct Group {
        SoundGroupSettings settings;
        Ref<GameObject> object;
        std::vector<Voice> voices;
        size_t next = 0;
    };
    enum class Placement { TwoD, AtTransform, Follow, AtPosition };

    static AudioManager* Need(std::string_view what);
    AudioSource* Play(std::string_view group, float volume, float pitch, float delay, Placement placement,
                      Transform* target, const Vector3& position);
    Group* Find(std::string_view group);
    void BuildGroups();
    void Refresh(Group& g, Voice& v);
    void StopVoice(Voice& v);

    std::vector<SoundGroupSettings> soundGroups_;
    std::vector<PlaylistSettings> playlists_;
    float masterVolume_ = 1.0f;
    float playlistMasterVolume_ = 1.0f;
    std::string startPlaylist_;
    bool persistent_ = false;

    std::vector<Group> groups_;
    // The voices Tick has work for (sounding, fading, or placed at or following an object), as
    // group and voice indices in order; taken again when a source starts (AudioSource::Starts).
    std::vector<std::pair<uint32_t, uint32_t>> busy_;
    uint64_t busyStarts_ = 0;
    bool busyValid_ = false;
    static bool Busy(const Voice& v);
    Ref<PlaylistController> controller_;
    bool built_ = false;
};

}  // namespace engine
