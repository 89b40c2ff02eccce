/*
 * Tests a single audio source: its play position, its state and its audible volume as time is
 * stepped. MakeSource gives a source that waits for an explicit start, and the tests then call the
 * controls and compare GetTime with the seconds stepped. Position follows real time and pitch, not
 * the game's time scale, and stands still while the source or the listener is paused. Stopping, by
 * call, by clip end or by deactivating the object, returns it to 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing_support::EngineTest {
protected:
    // The clips have a name and a length but are given no samples, as these tests look at timing
    // and volume and not at sound.
    AudioSource* MakeSource(float clipLength, bool loop = false)
    {
        GameObject* go = GameObject::Create("Speaker");
        auto* s = go->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(AudioClip::Create("tone", clipLength));
        s->SetLoop(loop);
        return s;
    }
};

TEST_F(AudioSourceTest, PausedKeepsItsPlaceWhileStoppedRewindsAndStaysStopped)
{
    AudioSource* s = MakeSource(2.0f);
    s->Play();
    // Thirty steps of 1/60 s are 0.5 s.
    Step(30, 1.0 / 60);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 0.5f, 1e-4);

    s->Pause();
    Step(30, 1.0 / 60);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    EXPECT_NEAR(s->GetTime(), 0.5f, 1e-4);

    s->UnPause();
    // 0.5 s from before plus 0.25 s now. The half second spent paused is not counted.
    Step(15, 1.0 / 60);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 0.75f, 1e-4);

    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    EXPECT_EQ(s->GetTime(), 0.0f);
    s->UnPause();  // a stopped source is not resumed
    Step(10, 1.0 / 60);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, TimeRunsOnUnscaledTimeAndPitchAtTimeScaleZero)
{
    Time::SetTimeScale(0.0f);
    AudioSource* normal = MakeSource(10.0f);
    AudioSource* fast = MakeSource(10.0f);
    fast->SetPitch(2.0f);
    normal->Play();
    fast->Play();
    // One real second passes, which is two seconds of clip at pitch 2, while game time stays at 0.
    Step(60, 1.0 / 60);
    EXPECT_NEAR(normal->GetTime(), 1.0f, 1e-3);
    EXPECT_NEAR(fast->GetTime(), 2.0f, 1e-3);
    EXPECT_EQ(Time::GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, ClipEndStopsAOneTimeSourceAndWrapsALoopingOne)
{
    AudioSource* once = MakeSource(1.0f);
    AudioSource* looped = MakeSource(1.0f, true);
    once->Play();
    looped->Play();
    // 1.5 s run past the 1 s clips: one source stops and rewinds, the other is 0.5 s into its
    // second round.
    Step(15, 0.1);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->GetTime(), 0.0f);
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_NEAR(looped->GetTime(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, DelayedPlayAndSeekThenPlay)
{
    AudioSource* s = MakeSource(5.0f);
    s->PlayDelayed(0.5f);
    Step(3, 0.1);
    // 0.3 s of the 0.5 s delay are over. A waiting source already counts as playing, though its
    // position has not moved.
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(s->IsDelayed());
    EXPECT_EQ(s->GetTime(), 0.0f);
    Step(4, 0.1);
    EXPECT_FALSE(s->IsDelayed());
    // 0.7 s less the 0.5 s delay. The step that ends the delay is not lost to rounding up to a
    // whole frame.
    EXPECT_NEAR(s->GetTime(), 0.2f, 1e-4);

    s->SetTime(3.0f);  // a seek before Play is where Play starts, even while playing
    s->Play();
    Step(1, 0.1);
    EXPECT_NEAR(s->GetTime(), 3.1f, 1e-4);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesAndOneShotsEndByThemselves)
{
    AudioSource* s = MakeSource(5.0f);
    s->Play();
    s->PlayOneShot(AudioClip::Create("blip", 0.25f));
    AudioListener::SetPause(true);
    // These 0.5 s are twice the one-shot's length, so it would be gone if the pause did not hold
    // it as well.
    Step(5, 0.1);
    EXPECT_EQ(s->GetTime(), 0.0f);
    EXPECT_EQ(s->OneShotCount(), 1);
    EXPECT_EQ(s->GetAudibleVolume(), 0.0f);
    AudioListener::SetPause(false);
    // 0.3 s outlast the 0.25 s one-shot, while the main clip goes on from 0.
    Step(3, 0.1);
    EXPECT_EQ(s->OneShotCount(), 0);
    EXPECT_NEAR(s->GetTime(), 0.3f, 1e-4);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable)
{
    AudioSource* s = MakeSource(5.0f);
    s->Play();
    Step(2, 0.1);
    s->GetGameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->GetTime(), 0.0f);
    s->Play();  // refused on an inactive object
    EXPECT_TRUE(log.Contains("disabled audio source", LogLevel::Warning));
    // Set while the object is inactive, so that activating it is what starts the source.
    s->SetPlayOnAwake(true);
    s->GetGameObject()->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, SpatialSourceFadesWithListenerDistance)
{
    GameObject* ears = GameObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    AudioSource* s = MakeSource(5.0f);
    s->SetSpatialBlend(1.0f);
    s->SetMinDistance(2.0f);
    s->SetMaxDistance(20.0f);
    s->SetVolume(0.8f);
    s->Play();
    s->GetTransform()->SetPosition({0, 0, 8});
    // Beyond the near distance the gain is near / distance, here 2 / 8, giving 0.2. No step is
    // needed, as the volume follows the position at the time of asking.
    EXPECT_NEAR(s->GetAudibleVolume(), 0.8f * 2.0f / 8.0f, 1e-5);
    s->SetRolloffMode(AudioRolloffMode::Linear);
    // 6 is the way past the near distance, 18 the width of the range from 2 to 20. The gain is
    // 2/3, giving about 0.53.
    EXPECT_NEAR(s->GetAudibleVolume(), 0.8f * (1.0f - 6.0f / 18.0f), 1e-5);
    s->SetSpatialBlend(0.0f);
    // With no spatial blend, distance no longer counts and the plain volume is left.
    EXPECT_NEAR(s->GetAudibleVolume(), 0.8f, 1e-6);
}

// The audio system passes over sources that do not sound; each way of starting one must bring it
// back, also after it sat idle for frames (and was dropped from what is advanced).
TEST_F(AudioSourceTest, ASourceStartedAfterSittingIdleRunsAgain)
{
    struct Case {
        const char* name;
        void (*start)(AudioSource*);
        // A delay of 0.2 s leaves 0.3 s, and UnPause goes on from 0.2 s to 0.7 s. A one-shot does
        // not move the source's own position, so that stays 0.
        float time;    // the play position 0.5 s later
        bool playing;  // still sounding then (the one-shot has ended)
    };
    const Case cases[] = {
        {"Play", [](AudioSource* s) { s->Play(); }, 0.5f, true},
        {"PlayDelayed", [](AudioSource* s) { s->PlayDelayed(0.2f); }, 0.3f, true},
        {"UnPause", [](AudioSource* s) { s->UnPause(); }, 0.7f, true},
        {"PlayOneShot", [](AudioSource* s) { s->PlayOneShot(AudioClip::Create("blip", 0.3f)); }, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = MakeSource(5.0f);
        // UnPause needs a paused source to act on, so this case plays 0.2 s and pauses before
        // sitting idle.
        if (std::string(c.name) == "UnPause") {
            s->Play();
            Step(2, 0.1);
            s->Pause();
        }
        // Idle frames before the start are the point of the test; without them the source might
        // still be among those being advanced.
        Step(3, 0.1);
        c.start(s);
        EXPECT_TRUE(s->IsPlaying());
        Step(5, 0.1);
        EXPECT_NEAR(s->GetTime(), c.time, 1e-4);
        // The 0.3 s one-shot has ended too, and in the other cases there was none.
        EXPECT_EQ(s->OneShotCount(), 0);
        EXPECT_EQ(s->IsPlaying(), c.playing);
    }
}

}  // namespace
