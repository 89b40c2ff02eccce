/*
 * Checks how a video picture is sized within a limit area, how the player reacts to new file
 * paths, and how mute is passed on to audio sources. The tests build their objects in code and
 * wire the public fields by hand, then read the result from rects, textures, active flags or the
 * log. Sizing and mute are called directly, while playback needs stepped frames before its state
 * can be read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/render/Texture2D.h"
#include "game/promotion/PromotVideoAspectAdjust.h"
#include "game/promotion/PromotVideoPlayer.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;

namespace {

class PromotVideoPlayerTest : public testing_support::EngineTest {
protected:
    static engine::GameObject* Make(const std::string& name)
    {
        return engine::GameObject::CreateWithTransform(name, "RectTransform");
    }
};

TEST_F(PromotVideoPlayerTest, AspectRulesForAWideVideoInASquareArea)
{
    engine::GameObject* go = Make("Adjust");
    auto* adjust = go->AddComponent<PromotVideoAspectAdjust>();
    adjust->limitAreaRect = engine::RectTransform::Of(go->GetTransform());
    adjust->limitAreaRect->SetSizeDelta(engine::Vector2(512, 512));
    adjust->videoImage = Make("Picture")->AddComponent<engine::RawImage>();
    using T = PromotVideoAspectAdjust::AspectAdjustType;
    struct Case {
        T type;
        float w, h;
    };
    // The texture is 1024 x 512 and the area 512 x 512. Matching heights gives 1024 x 512 and
    // matching widths 512 x 256; inside picks the smaller and outside the larger. The in-between
    // rule lands halfway: (512 + 1024) / 2 = 768 by (256 + 512) / 2 = 384.
    const Case cases[] = {{T::NoScaling, 512, 512},       {T::FitVertically, 1024, 512},
                          {T::FitHorizontally, 512, 256}, {T::FitInside, 512, 256},
                          {T::FitOutside, 1024, 512},     {T::FitBetweenInsideAndOutSide, 768, 384}};
    adjust->FreshImageSize();  // no source yet: the last known size of 100 x 100
    // A square picture fills a square area under each rule in the table, so this does not depend
    // on the default adjustType.
    EXPECT_EQ(adjust->targetSize, engine::Vector2(512, 512));
    adjust->videoImage->SetTexture(engine::Texture2D::Create(1024, 512, engine::TextureFormat::RGB24, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        adjust->adjustType = c.type;
        adjust->FreshImageSize();
        EXPECT_EQ(adjust->targetSize, engine::Vector2(c.w, c.h));
        const engine::Rect r = engine::RectTransform::Of(adjust->videoImage.Get())->GetRect();
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
    }
}

TEST_F(PromotVideoPlayerTest, PlaysEachPathOnceAndGoesBlackWithoutOne)
{
    testing_support::TempDir dir;
    const std::string file = dir.Path() + "/4_clip.mp4";
    std::ofstream(file) << "not much of a video";
    engine::GameObject* go = Make("Player");
    // Kept inactive until the fields are wired and the start counter is attached, so that
    // activation finds everything in place and no start goes uncounted.
    go->SetActive(false);
    auto* player = go->AddComponent<PromotVideoPlayer>();
    player->videoCtrl = go->AddComponent<engine::VideoPlayer>();
    player->videoRawImage = Make("Picture")->AddComponent<engine::RawImage>();
    auto* states = go->AddComponent<PromotVideoPlayerStates>();
    engine::GameObject* available = Make("Available");
    engine::GameObject* missing = Make("Missing");
    states->availableItems.emplace_back(available);
    states->unAvailableItems.emplace_back(missing);
    player->playerState.emplace_back(states);
    int started = 0;
    player->videoCtrl->started.Add([&](engine::VideoPlayer*) { ++started; });
    go->SetActive(true);

    for (int i = 0; i < 2; ++i) {
        player->SetVideoFilePath(file);
        Step(3);
    }
    EXPECT_EQ(started, 1) << "the same path twice starts the video once";
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(available->ActiveSelf());
    EXPECT_FALSE(missing->ActiveSelf());

    // An empty path must stop playback, replace the last picture with black and swap which state
    // items are shown.
    player->SetVideoFilePath("");
    Step();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->videoRawImage->GetTexture(), engine::Texture2D::BlackTexture());
    EXPECT_FALSE(available->ActiveSelf());
    EXPECT_TRUE(missing->ActiveSelf());
}

TEST_F(PromotVideoPlayerTest, MuteReachesOnlyTracksWithASourceAndRefusesOtherOutputs)
{
    engine::GameObject* go = Make("Player");
    auto* video = go->AddComponent<engine::VideoPlayer>();
    auto* source = go->AddComponent<engine::AudioSource>();
    // Track 0 has no source, so SetMute must pass over it to reach track 1, and GetMute must still
    // report true.
    video->SetControlledAudioTrackCount(2);
    video->SetTargetAudioSource(1, source);
    PromotVideoPlayer::SetMute(video, true);
    EXPECT_TRUE(source->GetMute());
    EXPECT_TRUE(PromotVideoPlayer::GetMute(video));

    video->SetAudioOutputMode(engine::VideoAudioOutputMode::Direct);
    // The unmute is refused in this mode, so the source keeps the mute set by the first call.
    PromotVideoPlayer::SetMute(video, false);
    EXPECT_TRUE(source->GetMute()) << "a direct output is left alone";
    EXPECT_TRUE(log.Contains("Player -> Error videoCtrl.audioOutputMode of Direct"));
    PromotVideoPlayer::SetMute(nullptr, true);
    EXPECT_TRUE(log.Contains(" -> Null videoCtrl gameobject "));
}

}  // namespace
