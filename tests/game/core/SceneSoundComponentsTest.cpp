/*
 * Places each small sound component on an object, steps the engine and reads the result from the
 * audio manager, the sound settings or the source itself. One test covers playlist and scene
 * sound, one the switch buttons, one the registration of plain audio sources. All of them share
 * the static state of SoundSetting and the manager made in SetUp, so both must be fresh for each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/core/BGMStayCtrl.h"
#include "game/core/EasySetting.h"
#include "game/core/SceneSoundPlay.h"
#include "game/core/SoundSetting.h"
#include "game/core/SoundSetting_AudioSource.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

// The sound components the scenes place, each on its main path, over the test audio manager.
class SceneSoundComponentsTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The mute state and registered sources live in statics, so they are reset before the test
        // and again after it, while the engine is still up.
        SoundSetting::ResetRunState();
        ASSERT_TRUE(engine::Resources::Instantiate("Audio/Manager"));
    }
    void TearDown() override
    {
        SoundSetting::ResetRunState();
        EngineTest::TearDown();
    }
};

TEST_F(SceneSoundComponentsTest, MusicStartsShortlyAfterTheSceneAndSceneSoundsFollowTheirObject)
{
    // Both components get their names before the first step, the one in which they start.
    GameObject::Create("Music")->AddComponent<BGMStayCtrl>()->MusicName = "Menu";
    GameObject* ambience = GameObject::Create("Ambience");
    ambience->AddComponent<SceneSoundPlay>()->soundName = "Click";
    Step(1);
    EXPECT_EQ(engine::AudioManager::PlayingVoiceCount("Click"), 1);
    // 12 frames are 0.2 s, twice the delay. The scene sound has no such wait and is already
    // counted after a single step.
    Step(12);  // past the 0.1 s delay
    ASSERT_NE(engine::AudioManager::OnlyPlaylistController(), nullptr);
    EXPECT_EQ(engine::AudioManager::OnlyPlaylistController()->PlaylistName(), "Menu");
    // Only the object is switched off and nobody stops the sound by name, so the count can fall to
    // zero only if the component ends its own voice.
    ambience->SetActive(false);
    Step(1);
    EXPECT_EQ(engine::AudioManager::PlayingVoiceCount("Click"), 0);
}

TEST_F(SceneSoundComponentsTest, SwitchButtonsFlipTheSettingsAndShowThem)
{
    auto* buttons = GameObject::Create("Switches")->AddComponent<EasySetting>();
    // The images mark the "off" state: hidden while sound or music is on, shown once it is muted.
    buttons->soundOff = GameObject::Create("SoundOff")->AddComponent<engine::Image>();
    buttons->musicOff = GameObject::Create("MusicOff")->AddComponent<engine::Image>();
    Step(1);
    EXPECT_FALSE(buttons->soundOff->IsEnabled());
    buttons->OnSound();
    EXPECT_TRUE(SoundSetting::MixerMuted());
    EXPECT_TRUE(buttons->soundOff->IsEnabled());
    buttons->OnMusic();
    EXPECT_TRUE(SoundSetting::MusicMuted());
    EXPECT_TRUE(buttons->musicOff->IsEnabled());
    buttons->OnSound();
    EXPECT_FALSE(SoundSetting::MixerMuted());
}

TEST_F(SceneSoundComponentsTest, RegisteredMusicSourcesFollowTheMusicSwitch)
{
    GameObject* go = GameObject::Create("Radio");
    // The object stays inactive until the source, the flag and the item list are in place, so
    // activation finds the registrar fully set up.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Create("loop", 10.0f));
    auto* registrar = go->AddComponent<SoundSetting_AudioSource>();
    registrar->isMusicList = true;
    registrar->items.emplace_back(source);
    go->SetActive(true);
    Step(1);
    SoundSetting::SetMusicMuted(true);
    EXPECT_TRUE(source->GetMute());
    // Switching back shows that the source is still registered after the first change.
    SoundSetting::SetMusicMuted(false);
    EXPECT_FALSE(source->GetMute());
}

}  // namespace
