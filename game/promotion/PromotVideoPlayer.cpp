/*
 * Plays a local video file into a raw image and mutes it through its audio sources. A new path
 * goes through PlayVideo, which refreshes the display state, then stops, keeps or starts playback.
 * The black texture stands in whenever no frame can be shown, and the previous path is remembered
 * so that repeated calls do not restart the same video.
 */
#include "game/promotion/PromotVideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

namespace {

const char* ModeName(engine::VideoAudioOutputMode mode)
{
    switch (mode) {
        case engine::VideoAudioOutputMode::None:
            return "None";
        case engine::VideoAudioOutputMode::AudioSource:
            return "AudioSource";
        case engine::VideoAudioOutputMode::Direct:
            return "Direct";
        case engine::VideoAudioOutputMode::APIOnly:
            return "APIOnly";
    }
    return "Unknown";
}

// Muting works on AudioSource components, so Direct and APIOnly output are logged and refused.
// None is accepted without an error.
bool CanMute(engine::VideoPlayer* player)
{
    if (!player) {
        PromotDebug::LogError(" -> Null videoCtrl gameobject ");
        return false;
    }
    const engine::VideoAudioOutputMode mode = player->GetAudioOutputMode();
    if (mode != engine::VideoAudioOutputMode::None && mode != engine::VideoAudioOutputMode::AudioSource) {
        PromotDebug::LogError(player->GetGameObject()->GetName() + " -> Error videoCtrl.audioOutputMode of " +
                              ModeName(mode));
        return false;
    }
    return true;
}

}  // namespace

void PromotVideoPlayer::Awake()
{
    FreshMuteState();
    if (IsEnabled()) {
        if (videoCtrl) videoCtrl->SetPlayOnAwake(true);
        FreshState();
    }
}

void PromotVideoPlayer::SetVideoFilePath(std::string path)
{
    videoFilePath = std::move(path);
    PlayVideo();
}

void PromotVideoPlayer::PlayVideo()
{
    FreshState();
    if (videoFilePath.empty()) {
        // Forgetting the last path lets the same file start again after it was cleared.
        preVideoFilePath.clear();
        if (videoCtrl) videoCtrl->Stop();
        SetTexture(empty_VideoTexture);
        return;
    }
    // The same path leaves playback alone; only the refresh above has run.
    if (videoFilePath == preVideoFilePath) return;
    if (loadFaceAnimation) loadFaceAnimation->StartTween();
    // Covers the previous video's last frame. The new frames reach the image through a later
    // FreshState, once the player is playing.
    SetTexture(empty_VideoTexture);
    if (videoCtrl) {
        videoCtrl->SetUrl("file://" + videoFilePath);
        videoCtrl->Play();
    }
    preVideoFilePath = videoFilePath;
}

void PromotVideoPlayer::SetMuteState(bool value)
{
    // Stored first, so the wish is kept even when the player is missing or its output mode is
    // refused.
    _mute = value;
    SetMute(videoCtrl.Get(), value);
}

void PromotVideoPlayer::SetTexture(const std::shared_ptr<engine::Texture>& texture)
{
    if (videoRawImage && videoRawImage->GetTexture() != texture) videoRawImage->SetTexture(texture);
}

// Shows the player's frame only while a path is set and the player is playing, otherwise black.
// The state objects follow the path alone, so they switch on before the first frame exists.
void PromotVideoPlayer::FreshState()
{
    if (!empty_VideoTexture) empty_VideoTexture = engine::Texture2D::BlackTexture();
    std::shared_ptr<engine::Texture> frame;
    if (!videoFilePath.empty() && videoCtrl && videoCtrl->IsPlaying()) frame = videoCtrl->GetTexture();
    SetTexture(frame ? frame : empty_VideoTexture);
    for (const auto& state : playerState)
        if (state) state->SetTargetState(!videoFilePath.empty());
}

void PromotVideoPlayer::SetMute(engine::VideoPlayer* videoPlayer, bool flag)
{
    if (!CanMute(videoPlayer)) return;
    for (int track = 0; track < videoPlayer->GetControlledAudioTrackCount(); ++track)
        if (auto* source = dynamic_cast<engine::AudioSource*>(videoPlayer->GetTargetAudioSource(track)))
            if (source->GetMute() != flag) source->SetMute(flag);
}

// The first track with an audio source answers for all, which fits SetMute giving every such track
// the same flag. A refused player or one without sources counts as not muted.
bool PromotVideoPlayer::GetMute(engine::VideoPlayer* videoPlayer)
{
    if (!CanMute(videoPlayer)) return false;
    for (int track = 0; track < videoPlayer->GetControlledAudioTrackCount(); ++track)
        if (auto* source = dynamic_cast<engine::AudioSource*>(videoPlayer->GetTargetAudioSource(track)))
            return source->GetMute();
    return false;
}

void PromotVideoPlayer::Reflect(engine::TypeBuilder<PromotVideoPlayer>& t)
{
    t.Field("_mute", &PromotVideoPlayer::_mute)
        .Field("loadFaceAnimation", &PromotVideoPlayer::loadFaceAnimation)
        .Field("videoRawImage", &PromotVideoPlayer::videoRawImage)
        .Field("videoCtrl", &PromotVideoPlayer::videoCtrl)
        .Field("playerState", &PromotVideoPlayer::playerState)
        .Method("SetVideoFilePath", &PromotVideoPlayer::SetVideoFilePath)
        .Method("PlayVideo", &PromotVideoPlayer::PlayVideo)
        .Method("FreshMuteState", &PromotVideoPlayer::FreshMuteState);
}

}  // namespace PromotSystem
