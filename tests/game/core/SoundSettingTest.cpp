/*
 * Covers the sound and music switches from the stored volumes up to the sources, toggles and
 * playlist that follow them. The switches are kept as volumes in the persistent settings, while
 * registered sources and the hidden time-freeze checker are held in statics of SoundSetting. A
 * change of switch is passed on to the running manager, the registered sources and the menu
 * toggles. Time freezing acts on one group of sources besides, so its tests step after every
 * change. SetUp must clear the statics before it makes the audio manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PersistentAudioSettings.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Toggle.h"
#include "game/core/Main.h"
#include "game/core/SoundSetting.h"
#include "game/core/TimeManager.h"
#include "tests/support/EngineFixture.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

class SoundSettingTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SoundSetting::ResetRunState();
        ASSERT_TRUE(engine::Resources::Instantiate("Audio/Manager"));
        clip = engine::AudioClip::Create("loop", 10.0f);
    }
    void TearDown() override
    {
        // Reset before the base class takes the engine down, so the static lists do not carry this
        // test's sources into the next.
        SoundSetting::ResetRunState();
        EngineTest::TearDown();
    }

    // Returns a source that is already playing, because muting pauses only what was playing. It
    // loops, so it cannot run out in the middle of a test.
    AudioSource* PlayingSource(const std::string& name)
    {
        AudioSource* audio = GameObject::Create(name)->AddComponent<AudioSource>();
        audio->SetClip(clip);
        audio->SetLoop(true);
        audio->Play();
        return audio;
    }
    /// A scene SoundSetting with both toggles, started.
    SoundSetting* MenuSetting()
    {
        GameObject* go = GameObject::Create("SoundPanel");
        auto* setting = go->AddComponent<SoundSetting>();
        setting->sound = GameObject::Create("SoundToggle")->AddComponent<engine::Toggle>();
        setting->music = GameObject::Create("MusicToggle")->AddComponent<engine::Toggle>();
        // The toggles are assigned before this step because the setting binds them when it starts.
        Step();
        return setting;
    }

    std::shared_ptr<engine::AudioClip> clip;
};

TEST_F(SoundSettingTest, StoredVolumeReadsMutedOnlyWhenStoredAsZero)
{
    struct Case {
        std::optional<float> stored;
        bool muted;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, false}, {0.0f, true}, {1.0f, false}, {0.5f, false}}) {
        // Each row starts from an empty store; otherwise the row without a value would read what
        // an earlier one left behind.
        engine::PersistentAudioSettings::Clear();
        if (c.stored) {
            engine::PersistentAudioSettings::SetMixerVolume(*c.stored);
            engine::PersistentAudioSettings::SetMusicVolume(*c.stored);
        }
        // Only a stored zero counts as muted: a missing value and 0.5 both read as on. The -1 in
        // the message marks the row where nothing was stored.
        EXPECT_EQ(SoundSetting::MixerMuted(), c.muted) << (c.stored ? *c.stored : -1.0f);
        EXPECT_EQ(SoundSetting::MusicMuted(), c.muted) << (c.stored ? *c.stored : -1.0f);
    }
    // The two switches get opposite values, so mixing them up would show: muting stores 0 for
    // sound, unmuting stores 1 for music.
    SoundSetting::SetMixerMuted(true);
    SoundSetting::SetMusicMuted(false);
    EXPECT_EQ(engine::PersistentAudioSettings::GetMixerVolume(), 0.0f);
    EXPECT_EQ(engine::PersistentAudioSettings::GetMusicVolume(), 1.0f);
    EXPECT_EQ(engine::AudioManager::GetMasterVolume(), 0.0f) << "the running manager follows the sound switch";
    Relaunch();
    EXPECT_TRUE(SoundSetting::MixerMuted()) << "the switches persist across runs";
    EXPECT_FALSE(SoundSetting::MusicMuted());
}

TEST_F(SoundSettingTest, SoundMuteAndTimeFreezeCombinations)
{
    // One source for each kind of registration. The `true` passed for the second makes it fall
    // silent while time is frozen; the first ignores freezing and the third follows the music
    // switch alone.
    AudioSource* plain = PlayingSource("horn");
    AudioSource* frozenSilent = PlayingSource("engine");
    AudioSource* musicSource = PlayingSource("radio");
    SoundSetting::AdditionSoundAudio(plain, false);
    SoundSetting::AdditionSoundAudio(frozenSilent, true);
    SoundSetting::AdditionMusicAudio(musicSource);
    ASSERT_TRUE(SoundSetting::TimeFreezeChecker) << "a sound registration makes the hidden checker";
    Step();
    // The same holder is passed to freeze and unfreeze, so each unfreeze lifts the lock taken by
    // the freeze before it.
    GameObject* freezer = GameObject::Create("pausePanel");

    enum class Act { MuteSound, UnmuteSound, Freeze, Unfreeze, MuteMusic, UnmuteMusic };
    struct Row {
        Act act;
        bool plainMuted, frozenSilentMuted, musicMuted;
        const char* what;
    };
    // Rows build on each other and cannot be reordered alone. The plain source is muted when sound
    // is off; the second when sound is off or time is frozen. In the fifth row sound comes back
    // while the freeze from the fourth still holds, so the plain source sounds and the other stays
    // muted until the sixth row lets time run.
    const std::vector<Row> rows = {
        {Act::Freeze, false, true, false, "frozen: the time-freeze source falls silent"},
        {Act::Unfreeze, false, false, false, "time runs: it sounds again"},
        {Act::MuteSound, true, true, false, "sound off mutes both sound lists"},
        {Act::Freeze, true, true, false, "frozen while muted: still muted"},
        {Act::UnmuteSound, false, true, false, "sound on while frozen: only the plain list"},
        {Act::Unfreeze, false, false, false, "time runs: the rest follows"},
        {Act::Freeze, false, true, false, "frozen again"},
        {Act::MuteSound, true, true, false, "muted while frozen"},
        {Act::Unfreeze, true, true, false, "time runs while muted: stays muted"},
        {Act::UnmuteSound, false, false, false, "sound on while running: all sound back"},
        {Act::MuteMusic, false, false, true, "music off leaves sound alone"},
        {Act::UnmuteMusic, false, false, false, "music on"},
    };
    for (const Row& row : rows) {
        switch (row.act) {
            case Act::MuteSound:
                SoundSetting::SetMixerMuted(true);
                break;
            case Act::UnmuteSound:
                SoundSetting::SetMixerMuted(false);
                break;
            case Act::Freeze:
                TimeManager::FreezeTime(freezer);
                break;
            case Act::Unfreeze:
                TimeManager::UnFreezeTime(freezer);
                break;
            case Act::MuteMusic:
                SoundSetting::SetMusicMuted(true);
                break;
            case Act::UnmuteMusic:
                SoundSetting::SetMusicMuted(false);
                break;
        }
        // Gives the checker a frame to notice that time was frozen or released before the sources
        // are read.
        Step();
        EXPECT_EQ(plain->GetMute(), row.plainMuted) << row.what;
        EXPECT_EQ(frozenSilent->GetMute(), row.frozenSilentMuted) << row.what;
        EXPECT_EQ(musicSource->GetMute(), row.musicMuted) << row.what;
        // A muted source that was playing is paused; unmuting lets it continue.
        EXPECT_EQ(plain->IsPaused(), row.plainMuted) << row.what;
        EXPECT_EQ(frozenSilent->IsPaused(), row.frozenSilentMuted) << row.what;
    }
}

TEST_F(SoundSettingTest, HiddenCheckerHasNoTogglesAndEveryToggleUseIsSafe)
{
    SoundSetting* menu = MenuSetting();
    SoundSetting* checker = SoundSetting::TimeFreezeChecker.Get();
    ASSERT_TRUE(checker) << "the first SoundSetting to start makes the checker";
    EXPECT_EQ(checker->GetGameObject()->Name(), "SoundsTimeFreezeChecker");
    EXPECT_EQ(checker->GetGameObject()->GetSceneHandle(), Eng().LongLivedSceneHandle());
    EXPECT_FALSE(checker->sound);
    EXPECT_FALSE(checker->music);
    // The checker was made during the single step inside MenuSetting, so it gets a step of its own
    // to initialise.
    Step();
    EXPECT_TRUE(checker->hasInit);
    EXPECT_TRUE(menu->sound->GetIsOn()) << "first run: nothing stored, both toggles on";
    EXPECT_TRUE(menu->music->GetIsOn());

    // Every toggle-touching operation on the checker, and a refresh walk that includes it.
    checker->FreshState();
    // The checker has no toggle to read, yet the call must still take the sound switch from on to
    // muted and carry that to the menu.
    checker->OnSoundToggle();
    EXPECT_TRUE(SoundSetting::MixerMuted());
    EXPECT_FALSE(menu->sound->GetIsOn()) << "the refresh walk reached the menu toggles past the checker";
    checker->OnMusicToggle();
    EXPECT_FALSE(menu->music->GetIsOn());
    checker->ForceAllFreshState();
    Step();

    // A toggle bound at start drives the switch.
    menu->sound->SetIsOn(true);
    // Both menu toggles were off by now, so turning them on is a real change and reaches the
    // switch through the toggle's own callback.
    EXPECT_FALSE(SoundSetting::MixerMuted());
    menu->music->SetIsOn(true);
    EXPECT_FALSE(SoundSetting::MusicMuted());

    // A toggle destroyed under a live setting is skipped.
    engine::DestroyImmediate(menu->sound->GetGameObject());
    // The toggle is already gone, as DestroyImmediate does not wait for the end of the frame.
    // Sound was on before the call, so a muted result shows that the setting still acts without
    // its toggle.
    menu->OnSoundToggle();
    EXPECT_TRUE(SoundSetting::MixerMuted());
    Step();

    // Starts a second SoundSetting, which must find the existing checker instead of making
    // another.
    MenuSetting();
    EXPECT_EQ(SoundSetting::TimeFreezeChecker.Get(), checker) << "one checker for the run";
}

TEST_F(SoundSettingTest, MusicPausesAndResumesWhereItWasAndStartPlaylistKeepsTheOnePlaying)
{
    SoundSetting::StartPlaylist("Menu");
    // Half a second of play moves the position away from zero, so resuming can later be told from
    // starting over.
    Step(30);
    engine::PlaylistController* controller = engine::AudioManager::OnlyPlaylistController();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->IsPlaying());
    // Read right before muting, with no step between, which is why the position can be compared as
    // equal after the pause.
    float before = controller->Source()->GetTime();
    EXPECT_GT(before, 0.0f);

    SoundSetting::SetMusicMuted(true);
    EXPECT_TRUE(controller->IsPaused());
    // These 30 frames pass while paused; a source still running would be about 0.5 s further on.
    Step(30);
    SoundSetting::SetMusicMuted(false);
    EXPECT_TRUE(controller->IsPlaying());
    EXPECT_FLOAT_EQ(controller->Source()->GetTime(), before) << "resumed where it was";

    // Playback is now past half a second. If asking for "Menu" again restarted it, the position
    // after one step would be near zero and below `running`.
    Step(6);
    float running = controller->Source()->GetTime();
    SoundSetting::StartPlaylist("Menu");
    Step();
    EXPECT_GT(controller->Source()->GetTime(), running) << "the playing playlist is not restarted";
    // Another name switches the playlist at once, without a step; the empty name below it leaves
    // the current one in place.
    SoundSetting::StartPlaylist("InGame");
    EXPECT_EQ(controller->PlaylistName(), "InGame");
    SoundSetting::StartPlaylist("");
    EXPECT_EQ(controller->PlaylistName(), "InGame");
}

TEST_F(SoundSettingTest, WrappersIgnoreEmptyNamesAndPlaySoundEffectReturnsTheVoice)
{
    // An empty name and an unknown group both give null, so callers have to check the voice before
    // using it.
    EXPECT_EQ(Main::PlaySoundEffect(""), nullptr);
    EXPECT_EQ(Main::PlaySoundEffect("NoSuchGroup"), nullptr);
    AudioSource* voice = Main::PlaySoundEffect("Click");
    ASSERT_TRUE(voice);
    EXPECT_EQ(engine::AudioManager::PlayingVoiceCount("Click"), 1);
    // The empty name is passed first and must do nothing; the named stop then ends the group's
    // voice, and the count drops from 1 to 0 without a step.
    SoundSetting::StopSound("");
    SoundSetting::StopSound("Click");
    EXPECT_EQ(engine::AudioManager::PlayingVoiceCount("Click"), 0);
}

}  // namespace
