#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "game/promotion/PromotVideoPlayerStates.h"
#include "game/ui/ColorAniamtion.h"

namespace PromotSystem {

/// Plays a cached promotion video into a raw image, black until a frame is there, switching its
/// decorations by availability and keeping the video's sound muted or not.
class PromotVideoPlayer : public engine::Behaviour {
public:
    engine::Ref<ColorAniamtion> loadFaceAnimation;
    engine::Ref<engine::RawImage> videoRawImage;
    engine::Ref<engine::VideoPlayer> videoCtrl;
    std::vector<engine::Ref<PromotVideoPlayerStates>> playerState;

    /// Meant for a card video slot's event: plays `path` (empty: stops).
    void SetVideoFilePath(std::string path);
    void PlayVideo();
    bool mute() const { return _mute; }
    void SetMuteState(bool value);
    void FreshMuteState() { SetMute(videoCtrl.Get(), _mute); }
    bool isPlaying() const { return videoCtrl && videoCtrl->IsPlaying(); }
    void SetTexture(const std::shared_ptr<engine::Texture>& texture);
    void FreshState();
    const std::string& playingPath() const { return preVideoFilePath; }

    static void SetMute(engine::VideoPlayer* videoPlayer, bool flag);
    static bool GetMute(engine::VideoPlayer* videoPlayer);

    void Awake() override;
    void Update() override { FreshState(); }
    static void Reflect(engine::TypeBuilder<PromotVideoPlayer>& t);

private:
    bool _mute = false;
    std::string preVideoFilePath;
    std::string videoFilePath;
    std::shared_ptr<engine::Texture> empty_VideoTexture;
};

}  // namespace PromotSystem
