/*
 * Plays a video as a clock driven by facts read from the file's MP4 header; no picture is decoded
 * in this code. Prepare walks the header boxes for size, frame count and length, then leaves a
 * pending flag that the next Advance turns into the prepared state, raising the events. From then
 * on Advance moves the time by the chosen delta and handles the end of the clip. Stop, which a
 * changed url and OnDisable also go through, throws the header facts away, so the next Play
 * prepares again.
 */
#include "engine/render/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// What the header of an MP4 file tells about its video track; zeros when it tells nothing.
struct VideoHeader {
    int width = 0, height = 0;
    uint64_t frames = 0;
    double seconds = 0;
};

// Packs four characters big-endian, the way U returns a box type, so "moov" gives 0x6D6F6F76. The
// array of 5 is four characters plus the terminator, and constexpr lets the result serve as a case
// label. Going through uint8_t keeps a negative char from smearing its sign over the higher bits.
constexpr uint64_t Tag(const char (&s)[5])
{
    return (uint64_t(uint8_t(s[0])) << 24) | (uint64_t(uint8_t(s[1])) << 16) | (uint64_t(uint8_t(s[2])) << 8) |
           uint64_t(uint8_t(s[3]));
}

class Mp4Reader {
public:
    explicit Mp4Reader(std::ifstream& in, uint64_t size) : in_(in), size_(size) {}

    VideoHeader Read()
    {
        Walk(0, size_, 0);
        return best_;
    }

private:
    // Reads a big-endian number of at most 8 bytes at an absolute file offset: 00 00 01 00 gives
    // 256. A short read gives 0, which callers cannot tell from a stored zero.
    uint64_t U(uint64_t at, int bytes)
    {
        uint8_t b[8] = {};
        // A read past the end leaves the stream failed, and later seeks and reads would then fail
        // too.
        in_.clear();
        in_.seekg(std::streamoff(at));
        if (!in_.read(reinterpret_cast<char*>(b), bytes)) return 0;
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | b[i];
        return v;
    }

    // Visits the boxes lying between two file offsets and descends into the container types. Leaf
    // boxes fill track_, which the enclosing "trak" case judges once its children are done.
    void Walk(uint64_t begin, uint64_t end, int depth)
    {
        uint64_t at = begin;
        // Bounded: real headers nest five deep and hold a handful of boxes per level.
        for (int count = 0; at + 8 <= end && count < 4096 && depth < 8; ++count) {
            uint64_t size = U(at, 4);
            uint64_t type = U(at + 4, 4);
            uint64_t header = 8;
            // The size counts the header itself. 1 means the real size follows as 64 bits, making
            // the header 16 bytes; 0 means the box runs to the end of its parent.
            if (size == 1) {
                size = U(at + 8, 8);
                header = 16;
            } else if (size == 0) {
                size = end - at;
            }
            // A box smaller than its header could stop the walk from moving forward, and one
            // larger than its parent would read foreign data. Leaving ends this level only; the
            // parent goes on by its own box size.
            if (size < header || at + size > end) return;
            uint64_t body = at + header, bodyEnd = at + size;
            switch (type) {
                case Tag("moov"):
                case Tag("mdia"):
                case Tag("minf"):
                case Tag("stbl"):
                    Walk(body, bodyEnd, depth + 1);
                    break;
                case Tag("trak"):
                    track_ = {};
                    isVideo_ = false;
                    Walk(body, bodyEnd, depth + 1);
                    // The first video track with a frame count wins. Until one is found, a later
                    // video track replaces an earlier one that had no frames.
                    if (isVideo_ && best_.frames == 0) best_ = track_;
                    break;
                case Tag("tkhd"):
                    if (bodyEnd - body >= 84) {
                        uint64_t v = U(body, 1);
                        // Version 1 stores its times in 64 bits, which pushes width and height 12
                        // bytes further. Both are 16.16 fixed point, so the shift drops the
                        // fraction: 0x07800000 gives 1920.
                        uint64_t off = v == 1 ? 88 : 76;
                        if (bodyEnd - body >= off + 8) {
                            track_.width = int(U(body + off, 4) >> 16);
                            track_.height = int(U(body + off + 4, 4) >> 16);
                        }
                    }
                    break;
                case Tag("hdlr"):
                    if (bodyEnd - body >= 12) isVideo_ = U(body + 8, 4) == Tag("vide");
                    break;
                case Tag("mdhd"): {
                    uint64_t v = U(body, 1);
                    // Duration is counted in units of the track's own time scale: 900000 at a
                    // scale of 90000 is 10 seconds. A scale of 0 leaves the length at 0, meaning
                    // unknown.
                    uint64_t scale = v == 1 ? U(body + 20, 4) : U(body + 12, 4);
                    uint64_t dur = v == 1 ? U(body + 24, 8) : U(body + 16, 4);
                    if (scale > 0) track_.seconds = double(dur) / double(scale);
                    break;
                }
                case Tag("stsz"):
                    if (bodyEnd - body >= 12) track_.frames = U(body + 8, 4);
                    break;
                default:
                    break;
            }
            at += size;
        }
    }

    std::ifstream& in_;
    uint64_t size_;
    VideoHeader track_, best_;
    bool isVideo_ = false;
};

std::string PathOf(const std::string& url)
{
    const std::string scheme = "file://";
    return url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : url;
}

}  // namespace

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t)
{
    t.Property("url", &VideoPlayer::GetUrl, &VideoPlayer::SetUrl)
        .Field("playOnAwake", &VideoPlayer::playOnAwake_)
        .Field("waitForFirstFrame", &VideoPlayer::waitForFirstFrame_)
        .Field("isLooping", &VideoPlayer::looping_)
        .Property("playbackSpeed", &VideoPlayer::GetPlaybackSpeed, &VideoPlayer::SetPlaybackSpeed)
        .Field("renderMode", &VideoPlayer::renderMode_)
        .Field("targetTexture", &VideoPlayer::targetTexture_)
        .Field("timeUpdateMode", &VideoPlayer::timeMode_)
        .Field("audioOutputMode", &VideoPlayer::audioMode_)
        .Field("targetAudioSources", &VideoPlayer::trackTargets_)
        .Method("Prepare", &VideoPlayer::Prepare)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

VideoPlayer::~VideoPlayer()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->RemoveVideoPlayer(this);
}

void VideoPlayer::OnEnable()
{
    if (RenderSystem* sys = RenderSystem::Current()) sys->AddVideoPlayer(this);
    if (playOnAwake_ && !url_.empty() && !playing_) Play();
}

void VideoPlayer::OnDisable()
{
    Stop();
    if (RenderSystem* sys = RenderSystem::Current()) sys->RemoveVideoPlayer(this);
}

void VideoPlayer::SetUrl(std::string url)
{
    if (url == url_) return;
    Stop();
    url_ = std::move(url);
}

// The flags are cleared before the event goes out, so a handler sees the player already idle. Play
// relies on preparing_ being false to notice the failure.
void VideoPlayer::Fail(const std::string& message)
{
    Log::Error("VideoPlayer: " + message, this);
    preparing_ = false;
    playRequested_ = false;
    errorReceived.Invoke(this, message);
}

void VideoPlayer::Unprepare()
{
    preparing_ = prepared_ = false;
    width_ = height_ = 0;
    frameCount_ = 0;
    frameRate_ = 0;
    length_ = 0;
    fileSize_ = 0;
    internalTexture_.reset();
}

void VideoPlayer::Prepare()
{
    if (prepared_ || preparing_) return;
    if (url_.empty()) {
        Fail("no url to play");
        return;
    }
    std::string path = PathOf(url_);
    // With an error code the filesystem calls report failure through ec instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Fail("cannot read the video file " + path);
        return;
    }
    uint64_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        Fail("cannot read the video file " + path);
        return;
    }
    fileSize_ = size;
    VideoHeader h = Mp4Reader(in, size).Read();
    width_ = h.width;
    height_ = h.height;
    frameCount_ = h.frames;
    length_ = h.seconds;
    // A rate of 0 stands for unknown. A file whose header tells nothing still gets prepared, with
    // zero size and length.
    frameRate_ = h.seconds > 0 && h.frames > 0 ? float(double(h.frames) / h.seconds) : 0.0f;
    preparing_ = true;
}

void VideoPlayer::Play()
{
    if (playing_ && !paused_) return;
    paused_ = false;
    playRequested_ = true;
    if (!prepared_) {
        Prepare();
        if (!preparing_) return;
    }
    // Set even while preparation is pending; Advance holds the time still until prepared_ is true.
    playing_ = true;
}

void VideoPlayer::Pause()
{
    if (!playing_) return;
    paused_ = true;
    playing_ = false;
}

void VideoPlayer::Stop()
{
    playing_ = paused_ = playRequested_ = startedRaised_ = false;
    time_ = 0;
    Unprepare();
}

int64_t VideoPlayer::GetFrame() const
{
    // -1 means not prepared; a prepared video of unknown rate reports frame 0. Otherwise the last
    // frame is the ceiling: with 300 frames at 30 per second, time 10 computes 300 and returns
    // 299.
    if (!prepared_ || frameRate_ <= 0) return prepared_ ? 0 : -1;
    auto f = int64_t(std::floor(time_ * double(frameRate_)));
    return frameCount_ > 0 ? std::min<int64_t>(f, int64_t(frameCount_) - 1) : f;
}

void VideoPlayer::SetFrame(int64_t frame)
{
    if (frameRate_ <= 0) return;
    SetTime(double(std::max<int64_t>(frame, 0)) / double(frameRate_));
}

void VideoPlayer::SetTime(double seconds)
{
    time_ = std::max(0.0, seconds);
    // An unknown length sets no upper limit.
    if (length_ > 0) time_ = std::min(time_, length_);
}

std::shared_ptr<Texture> VideoPlayer::GetTexture() const
{
    if (targetTexture_) return targetTexture_;
    return internalTexture_;
}

void VideoPlayer::EnsureTrack(int track)
{
    // Track indices stop at 63, matching the limit of 64 in SetControlledAudioTrackCount. Setting
    // track 5 on an empty player grows it to 6 tracks.
    if (track < 0 || track > 63) return;
    if (size_t(track) >= trackTargets_.size()) SetControlledAudioTrackCount(track + 1);
}

// Resizes the three per-track arrays together. Added tracks start enabled and unmuted, existing
// ones keep their settings, and shrinking forgets those cut off.
void VideoPlayer::SetControlledAudioTrackCount(int count)
{
    size_t n = size_t(std::clamp(count, 0, 64));
    trackTargets_.resize(n);
    trackEnabled_.resize(n, true);
    directMute_.resize(n, false);
}

Component* VideoPlayer::GetTargetAudioSource(int track) const
{
    return track >= 0 && size_t(track) < trackTargets_.size() ? trackTargets_[size_t(track)].Get() : nullptr;
}

void VideoPlayer::SetTargetAudioSource(int track, Component* source)
{
    EnsureTrack(track);
    if (track >= 0 && size_t(track) < trackTargets_.size()) trackTargets_[size_t(track)] = source;
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled)
{
    EnsureTrack(track);
    if (track >= 0 && size_t(track) < trackEnabled_.size()) trackEnabled_[size_t(track)] = enabled;
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const
{
    return track >= 0 && size_t(track) < trackEnabled_.size() && trackEnabled_[size_t(track)];
}

bool VideoPlayer::GetDirectAudioMute(int track) const
{
    return track >= 0 && size_t(track) < directMute_.size() && directMute_[size_t(track)];
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute)
{
    EnsureTrack(track);
    if (track >= 0 && size_t(track) < directMute_.size()) directMute_[size_t(track)] = mute;
}

void VideoPlayer::Advance(float unscaledDelta, float scaledDelta)
{
    if (!IsActiveAndEnabled()) return;
    if (preparing_) {
        preparing_ = false;
        prepared_ = true;
        if (!targetTexture_ && width_ > 0 && height_ > 0) internalTexture_ = RenderTexture::Create(width_, height_, 0);
        // A handler may destroy this player, so self is tested before any member is touched again.
        Ref<VideoPlayer> self(this);
        prepareCompleted.Invoke(this);
        if (!self) return;
        if (playing_ && !startedRaised_) {
            startedRaised_ = true;
            started.Invoke(this);
        }
        // The first frame is shown at preparation; time starts with the next frame.
        return;
    }
    if (!playing_ || !prepared_) return;
    // Reached when Play came after preparation had finished, or when the player was paused while
    // it was pending. Resuming from a pause does not raise started again, since only Stop resets
    // the flag.
    if (!startedRaised_) {
        startedRaised_ = true;
        Ref<VideoPlayer> self(this);
        started.Invoke(this);
        if (!self) return;
    }
    float dt = timeMode_ == VideoTimeUpdateMode::GameTime ? scaledDelta : unscaledDelta;
    time_ += double(dt) * double(speed_);
    if (length_ > 0 && time_ >= length_) {
        if (looping_) {
            // Keeps the overshoot so looping does not drift: 10.25 in a 10 second clip goes on at
            // 0.25.
            time_ = std::fmod(time_, length_);
        } else {
            time_ = length_;
            playing_ = false;
            playRequested_ = false;
        }
        // Raised at the end of a clip that does not loop as well. It comes last, so nothing here
        // touches the player after the handlers ran.
        loopPointReached.Invoke(this);
    }
}

}  // namespace engine
