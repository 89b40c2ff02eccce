/*
 * Tests the audio manager's static interface: sound groups with a limited number of voices,
 * playlists, stored volumes and sounds set off by UI messages. Most tests call Boot to create the
 * manager from its prefab, make requests through AudioManager, then step time and check the
 * voices. Volume is checked as a product of factors, since several settings act on one voice at
 * once. Following, fading and clip ends need steps to happen, while starting, stopping and master
 * volume show at once.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PersistentAudioSettings.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class AudioManagerTest : public testing_support::EngineTest {
protected:
    // Called by the tests and not from SetUp, because one test needs no manager at all and another
    // looks at the stored settings first. It returns a value, so it has to use EXPECT: the ASSERT
    // macros work only in functions returning void.
    GameObject* Boot()
    {
        GameObject* root = Resources::Instantiate("Audio/Manager");
        EXPECT_NE(root, nullptr);
        EXPECT_NE(AudioManager::Instance(), nullptr);
        return root;
    }
};

TEST_F(AudioManagerTest, SoundGroupPlaysAtTheCombinedVolumeAndRunsOutOfVoices)
{
    Boot();
    AudioSource* click = AudioManager::PlaySound("Click", 0.5f);
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->IsPlaying());
    // The product is 0.2. Halving the master volume below brings the voice that is already playing
    // to 0.1 without a step.
    EXPECT_NEAR(click->GetVolume(), 0.5f * 0.8f * 0.5f, 1e-6);  // asked x variation x group
    EXPECT_EQ(AudioManager::PlaySound("Click"), nullptr);       // its only voice is busy
    EXPECT_EQ(AudioManager::PlayingVoiceCount("Click"), 1);

    AudioManager::SetMasterVolume(0.5f);
    EXPECT_NEAR(click->GetVolume(), 0.1f, 1e-6);

    EXPECT_EQ(AudioManager::PlaySound("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("No sound group named 'Nope'", LogLevel::Warning));
    EXPECT_EQ(AudioManager::PlaySound(""), nullptr);

    // 0.6 s have passed, so the group's one voice is free and the next request gets it.
    Step(6, 0.1);  // the 0.5 s clip has ended
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_NE(AudioManager::PlaySound("Click"), nullptr);
}

TEST_F(AudioManagerTest, ThreeDVoicesFollowStopByObjectAndFadeOut)
{
    Boot();
    GameObject* car = GameObject::Create("Car");
    GameObject* heli = GameObject::Create("Heli");
    car->GetTransform()->SetPosition({10, 0, 0});
    AudioSource* a = AudioManager::PlaySound3DFollowTransform("Engine", car->GetTransform());
    AudioSource* b = AudioManager::PlaySound3DAtTransform("Engine", heli->GetTransform(), 0.6f, 1.5f);
    // Both requests must get a voice of their own, or stopping the car's sound would also stop the
    // helicopter's.
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(a->GetSpatialBlend(), 1.0f);
    EXPECT_EQ(b->GetPitch(), 1.5f);
    car->GetTransform()->SetPosition({20, 0, 5});
    // The voice takes over the car's new position during a step.
    Step();
    EXPECT_EQ(a->GetTransform()->GetPosition(), Vector3(20, 0, 5));

    AudioManager::StopAllSoundsOfTransform(car->GetTransform());
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());

    AudioManager::FadeOutAllOfSound("Engine", 1.0f);
    // Halfway through the fade the 0.6 asked for is down to 0.3. Six more steps make 1.1 s, past
    // the end, and the voice stops.
    Step(5, 0.1);
    EXPECT_NEAR(b->GetVolume(), 0.3f, 1e-4);
    EXPECT_TRUE(b->IsPlaying());
    Step(6, 0.1);
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(AudioManagerTest, PlaylistStartsFadesPausesAndMovesOn)
{
    Boot();
    PlaylistController* pc = AudioManager::OnlyPlaylistController();
    ASSERT_NE(pc, nullptr);
    EXPECT_FALSE(pc->IsPlaying());
    EXPECT_EQ(pc->PlaylistName(), "");

    AudioManager::StartPlaylist("Menu");
    EXPECT_TRUE(pc->IsPlaying());
    EXPECT_EQ(pc->PlaylistName(), "Menu");
    EXPECT_EQ(pc->CurrentSongIndex(), 0);

    AudioManager::FadeAllPlaylistsToVolume(0.2f, 2.0f);
    // The fade runs from 1 to 0.2 over 2 s, so after 1 s it stands at 0.6. The source is checked
    // too, because the controller's value has to reach what plays.
    Step(10, 0.1);
    EXPECT_NEAR(pc->GetVolume(), 0.6f, 1e-4);
    EXPECT_NEAR(pc->Source()->GetVolume(), 0.6f, 1e-4);
    Step(10, 0.1);
    EXPECT_NEAR(pc->GetVolume(), 0.2f, 1e-5);
    EXPECT_FALSE(pc->IsFading());

    AudioManager::PauseAllPlaylists();
    // The place in the song is taken after pausing and must be the same after a second of steps.
    float at = pc->Source()->GetTime();
    Step(10, 0.1);
    EXPECT_FALSE(pc->IsPlaying());
    EXPECT_TRUE(pc->IsPaused());
    AudioManager::UnpauseAllPlaylists();
    EXPECT_TRUE(pc->IsPlaying());
    EXPECT_EQ(pc->Source()->GetTime(), at);

    // Song A had played for 2 s before the pause, so 1.2 s more pass its end.
    Step(12, 0.1);  // song A (3 s) is over: song B at half volume
    EXPECT_EQ(pc->CurrentSongIndex(), 1);
    EXPECT_NEAR(pc->Source()->GetVolume(), 0.5f * 0.2f, 1e-5);

    AudioManager::StartPlaylist("InGame");  // one song, no loop: over after 2 s
    // 2.5 s outlast the song. The controller stops but keeps the playlist's name.
    Step(25, 0.1);
    EXPECT_FALSE(pc->IsPlaying());
    EXPECT_EQ(pc->PlaylistName(), "InGame");

    AudioManager::StartPlaylist("Menu");
    AudioManager::StopEverything();
    EXPECT_FALSE(pc->IsPlaying());
}

TEST_F(AudioManagerTest, PersistentVolumesStartNeverStoredAndSurviveARelaunch)
{
    // The getters return an optional, so a volume never stored differs from a stored 0, which this
    // test uses on purpose.
    EXPECT_FALSE(PersistentAudioSettings::GetMixerVolume().has_value());
    EXPECT_FALSE(PersistentAudioSettings::GetMusicVolume().has_value());
    Boot();
    EXPECT_EQ(AudioManager::GetMasterVolume(), 1.0f);

    AudioManager::StartPlaylist("Menu");
    // Storing a volume also applies it to the running manager and to the song already playing.
    PersistentAudioSettings::SetMixerVolume(0.0f);
    PersistentAudioSettings::SetMusicVolume(0.25f);
    EXPECT_EQ(AudioManager::GetMasterVolume(), 0.0f);
    EXPECT_NEAR(AudioManager::OnlyPlaylistController()->Source()->GetVolume(), 0.25f, 1e-6);
    AudioSource* muted = AudioManager::PlaySound("Click");
    ASSERT_NE(muted, nullptr);
    EXPECT_EQ(muted->GetVolume(), 0.0f);  // plays, at volume 0

    Relaunch();
    // Read before the new Boot, so these values come from storage and not from a manager.
    ASSERT_TRUE(PersistentAudioSettings::GetMixerVolume().has_value());
    EXPECT_EQ(*PersistentAudioSettings::GetMixerVolume(), 0.0f);
    EXPECT_EQ(*PersistentAudioSettings::GetMusicVolume(), 0.25f);
    Boot();  // a fresh manager takes the stored volumes over
    EXPECT_EQ(AudioManager::GetMasterVolume(), 0.0f);
    EXPECT_EQ(AudioManager::GetPlaylistMasterVolume(), 0.25f);

    PersistentAudioSettings::Clear();
    EXPECT_FALSE(PersistentAudioSettings::GetMixerVolume().has_value());
}

TEST_F(AudioManagerTest, EventSoundsAnswerTheUiShowMessageOnly)
{
    GameObject* root = Boot();
    GameObject* panel = root->GetTransform()->Find("Panel")->GetGameObject();
    panel->SendMessage("ZORELUIHide", SendMessageOptions::DontRequireReceiver);  // hide sound switched off
    EXPECT_EQ(AudioManager::PlayingVoiceCount("Click"), 0);
    // The count goes from 0 to 1 only now, so the sound comes from the show message.
    panel->SendMessage("ZORELUIShow");
    EXPECT_EQ(AudioManager::PlayingVoiceCount("Click"), 1);
}

TEST_F(AudioManagerTest, WithoutAManagerRequestsWarnOnceAndReturnNothing)
{
    // Three different requests are made, and together they may log the warning just once.
    EXPECT_EQ(AudioManager::PlaySound("Click"), nullptr);
    AudioManager::StopAllOfSound("Click");
    AudioManager::StartPlaylist("Menu");
    int warnings = 0;
    for (auto& e : log.Entries())
        if (e.message.find("No audio manager") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// The manager passes over idle voices; a voice played after every voice sat idle for frames still
// follows its object, fades and ends.
TEST_F(AudioManagerTest, AVoicePlayedAfterSittingIdleFollowsAndFades)
{
    Boot();
    Step(3, 0.1);
    GameObject* car = GameObject::Create("Car");
    AudioSource* a = AudioManager::PlaySound3DFollowTransform("Engine", car->GetTransform());
    ASSERT_NE(a, nullptr);
    // Kept before the fade begins, because the later checks are relative to it.
    const float full = a->GetVolume();
    car->GetTransform()->SetPosition({4, 0, 2});
    Step();
    EXPECT_EQ(a->GetTransform()->GetPosition(), Vector3(4, 0, 2));
    AudioManager::FadeOutAllOfSound("Engine", 0.4f);
    // 0.2 s of the 0.4 s fade leave half the volume; three more steps make 0.5 s and the voice has
    // stopped.
    Step(2, 0.1);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_NEAR(a->GetVolume(), 0.5f * full, 1e-4);
    Step(3, 0.1);
    EXPECT_FALSE(a->IsPlaying());
    // A voice started on its source directly, not through the manager, still gets the manager's volume.
    a->Play();
    // 0.05 is a value the manager would not give, so finding full again after one step shows that
    // it was overwritten.
    a->SetVolume(0.05f);
    Step();
    EXPECT_NEAR(a->GetVolume(), full, 1e-4);
}

}  // namespace
