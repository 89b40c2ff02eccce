#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class RenderTexture;
class Texture;
template <class T>
class TypeBuilder;

/// Where a video's sound goes.
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };
/// Where a video's picture goes.
enum class VideoRenderMode {
    CameraFarPlane = 0,
    CameraNearPlane = 1,
    RenderTexture = 2,
    MaterialOverride = 3,
    APIOnly = 4
};
/// The clock a video plays on.
enum class VideoTimeUpdateMode { DSPTime = 0, GameTime = 1, UnscaledGameTime = 2 };

/// Handlers of one video player event, called in the order they were added.
template <class... Args>
class VideoEvent {
public:
    using Handler = std::function<void(Args...)>;
    /// Adds a handler; returns its id for Remove.
    int Add(Handler h)
    {
        handlers_.emplace_back(++nextId_, std::move(h));
        return nextId_;
    }
    void Remove(int id)
    {
        std::erase_if(handlers_, [id](auto& e) { return e.first == id; });
    }
    void Clear() { handlers_.clear(); }
    void Invoke(Args... args) const
    {
        auto copy = handlers_;  // a handler may add or remove handlers
        for (auto& [id, h] : copy)
            if (h) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

/// Plays a video file as state, on the engine clock, without decoding pictures.
///
/// Prepare checks the file (a plain path or a "file://" url): a missing or unreadable file raises
/// errorReceived. A readable file becomes prepared at the next frame's update, with width, height,
/// frame count and rate read from an MP4 header when it has one (zero otherwise: such a video plays
/// without an end). Play prepares first when needed and raises started once playing begins; time runs
/// by unscaled time (game time with VideoTimeUpdateMode::GameTime) times playbackSpeed. At the end,
/// loopPointReached is raised; a looping video starts over, another stops. Audio tracks may target any
/// component (meant for audio sources; the render room does not know audio), read back with a cast.
class VideoPlayer : public Behaviour {
public:
    static void Reflect(TypeBuilder<VideoPlayer>& t);
    ~VideoPlayer() override;

    const std::string& GetUrl() const { return url_; }
    /// Sets the file to play; a different url stops and unprepares the player.
    void SetUrl(std::string url);

    /// Checks the file and prepares it (see the class comment).
    void Prepare();
    /// Plays from the current time (prepares first when needed).
    void Play();
    /// Holds the video where it is.
    void Pause();
    /// Stops, rewinds to 0 and drops the preparation.
    void Stop();

    bool IsPrepared() const { return prepared_; }
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsLooping() const { return looping_; }
    void SetLooping(bool on) { looping_ = on; }
    float GetPlaybackSpeed() const { return speed_; }
    void SetPlaybackSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    bool GetPlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool GetWaitForFirstFrame() const { return waitForFirstFrame_; }
    void SetWaitForFirstFrame(bool on) { waitForFirstFrame_ = on; }

    /// The frame now shown (-1 before any).
    int64_t GetFrame() const;
    /// Jumps to `frame` (clamped to the video).
    void SetFrame(int64_t frame);
    uint64_t GetFrameCount() const { return frameCount_; }
    float GetFrameRate() const { return frameRate_; }
    /// Seconds into the video.
    double GetTime() const { return time_; }
    void SetTime(double seconds);
    /// Length in seconds (0 when unknown).
    double GetLength() const { return length_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    /// Size of the file in bytes once prepared (0 before).
    uint64_t GetFileSize() const { return fileSize_; }

    VideoRenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(VideoRenderMode mode) { renderMode_ = mode; }
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { targetTexture_ = std::move(t); }
    /// The picture the video plays into: the target texture, else an internal texture of the video's
    /// size once prepared; null when there is neither.
    std::shared_ptr<Texture> GetTexture() const;
    VideoTimeUpdateMode GetTimeUpdateMode() const { return timeMode_; }
    void SetTimeUpdateMode(VideoTimeUpdateMode m) { timeMode_ = m; }

    VideoAudioOutputMode GetAudioOutputMode() const { return audioMode_; }
    void SetAudioOutputMode(VideoAudioOutputMode mode) { audioMode_ = mode; }
    /// Audio tracks the player controls (as set; a prepared file does not change it).
    int GetControlledAudioTrackCount() const { return int(trackTargets_.size()); }
    void SetControlledAudioTrackCount(int count);
    /// The component track `track` plays through (an audio source), or null.
    Component* GetTargetAudioSource(int track) const;
    void SetTargetAudioSource(int track, Component* source);
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const;
    /// Mute of the direct output of `track`.
    bool GetDirectAudioMute(int track) const;
    void SetDirectAudioMute(int track, bool mute);

    VideoEvent<VideoPlayer*> prepareCompleted;
    VideoEvent<VideoPlayer*> started;
    VideoEvent<VideoPlayer*> loopPointReached;
    VideoEvent<VideoPlayer*, const std::string&> errorReceived;

    /// Advances one frame (called by the render system).
    void Advance(float unscaledDelta, float scaledDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fail(const std::string& message);
    void Unprepare();
    void EnsureTrack(int track);

    std::string url_;
    bool playOnAwake_ = true;
    bool waitForFirstFrame_ = true;
    bool looping_ = false;
    float speed_ = 1.0f;
    VideoRenderMode renderMode_ = VideoRenderMode::RenderTexture;
    std::shared_ptr<RenderTexture> targetTexture_;
    VideoTimeUpdateMode timeMode_ = VideoTimeUpdateMode::UnscaledGameTime;
    VideoAudioOutputMode audioMode_ = VideoAudioOutputMode::AudioSource;
    std::vector<Ref<Component>> trackTargets_{Ref<Component>()};
    std::vector<bool> trackEnabled_{true};
    std::vector<bool> directMute_{false};

    bool preparing_ = false;
    bool prepared_ = false;
    bool playRequested_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool startedRaised_ = false;
    double time_ = 0;
    double length_ = 0;
    uint64_t frameCount_ = 0;
    float frameRate_ = 0;
    int width_ = 0, height_ = 0;
    uint64_t fileSize_ = 0;
    std::shared_ptr<RenderTexture> internalTexture_;
};

}  // namespace engine
