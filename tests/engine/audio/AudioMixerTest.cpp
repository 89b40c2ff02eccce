/*
 * Tests the mixer by what it puts out: each test records the mix to a WAV file, plays sounds while
 * stepping time, then decodes the file and measures levels. Clips made by Flat hold one constant
 * level, so the expected result is that level times the gains at work. Steps set the timeline, and
 * a window in seconds in the recording matches the steps that ran then. Recording closes the
 * outputs, so it comes after the last step that should be heard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/FileReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Runs the engine with its mix recorded, and reads the recording back as levels over time.
class AudioMixerTest : public testing_support::EngineTest {
protected:
    // The base SetUp has to run first, since the engine and the data folder are used here. Capture
    // starts before any step, so time 0 of the recording is the start of the test.
    void SetUp() override
    {
        EngineTest::SetUp();
        file = DataDir() + "/mix.wav";
        ASSERT_TRUE(System().CaptureTo(file));
    }
    AudioSystem& System() { return *Eng().GetSystem<AudioSystem>(); }
    // A clip of a constant level: every sample is `level`.
    static std::shared_ptr<AudioClip> Flat(float seconds, float level = 0.5f, int frequency = 8000)
    {
        // One channel of seconds x frequency samples: 0.5 s at 8000 gives 4000.
        return AudioClip::FromSamples("flat", std::vector<float>(size_t(seconds * frequency), level), 1, frequency);
    }
    // Play on awake is off, so a source is heard only from the moment a test calls Play.
    AudioSource* Speaker(std::shared_ptr<AudioClip> clip, const Vector3& at = {})
    {
        GameObject* go = GameObject::Create("Speaker");
        go->GetTransform()->SetPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        return s;
    }
    // Finishes the recording and returns its left channel (its right one with `channel` 1).
    std::vector<float> Recording(size_t channel = 0)
    {
        // The outputs are closed before the file is read, so that it is complete. A test may call
        // this twice to get both channels, as the file is simply decoded again.
        System().CloseOutputs();
        auto bytes = FileReader::ReadBytes(file);
        EXPECT_TRUE(bytes);
        auto sound = WavFile::Decode(bytes.value());
        EXPECT_TRUE(sound) << sound.error();
        EXPECT_EQ(sound->channels, 2);
        EXPECT_EQ(sound->frequency, AudioMixer::kFrequency);
        std::vector<float> left;
        // Samples of the two channels alternate, so starting at the channel's index and stepping
        // by 2 picks out one side.
        for (size_t i = channel; i < sound->samples.size(); i += 2) left.push_back(sound->samples[i]);
        return left;
    }
    // The mean level of `left` from `from` to `to` seconds.
    static float Level(const std::vector<float>& left, double from, double to)
    {
        // Absolute values are averaged, so negative samples do not cancel positive ones. The sum
        // is divided by the whole window even when the recording ends inside it, so what is absent
        // counts as silence. An empty window gives 0.
        const size_t a = size_t(from * AudioMixer::kFrequency), b = size_t(to * AudioMixer::kFrequency);
        double sum = 0;
        for (size_t i = a; i < b && i < left.size(); ++i) sum += std::fabs(left[i]);
        return b > a ? float(sum / double(b - a)) : 0.0f;
    }
    std::string file;
};

TEST_F(AudioMixerTest, VolumePitchAndLoopShapeWhatIsHeardAndTheRecordingLastsTheRun)
{
    struct Case {
        const char* what;
        float volume, pitch;
        bool loop;
        // Playing time is the clip's length over the size of the pitch: 0.5 / 2 is 0.25 s and 0.5
        // / 0.5 is 1 s. A negative pitch plays from the other end and lasts as long.
        float heardUntil;  // seconds of the 1 s run the 0.5 s clip is heard
    } cases[] = {
        {"once at half volume", 0.5f, 1.0f, false, 0.5f}, {"twice as fast", 1.0f, 2.0f, false, 0.25f},
        {"half as fast", 1.0f, 0.5f, false, 1.0f},        {"looping", 0.8f, 1.0f, true, 1.0f},
        {"backwards", 1.0f, -1.0f, false, 0.5f},
    };
    for (const Case& c : cases) {
        // The test framework has already called SetUp, so each round ends that session first and
        // starts a new engine and recording.
        TearDown();
        SetUp();
        AudioSource* s = Speaker(Flat(0.5f));
        s->SetVolume(c.volume);
        s->SetPitch(c.pitch);
        s->SetLoop(c.loop);
        s->Play();
        Step(60, 1.0 / 60);
        const std::vector<float> left = Recording();
        // Sixty steps of 1/60 s are one second, so the recording holds one second of frames
        // although most clips end earlier.
        EXPECT_EQ(left.size(), size_t(AudioMixer::kFrequency)) << c.what;
        // Both windows stay 0.01 s away from the clip's end, where the level changes.
        EXPECT_NEAR(Level(left, 0, c.heardUntil - 0.01), 0.5f * c.volume, 0.01) << c.what;
        if (c.heardUntil < 1.0f) {
            EXPECT_EQ(Level(left, c.heardUntil + 0.01, 1.0), 0.0f) << c.what;
        }
    }
}

TEST_F(AudioMixerTest, VoicesAddingUpPastFullScaleBendUnderItInsteadOfClipping)
{
    for (int i = 0; i < 3; ++i) {
        AudioSource* s = Speaker(Flat(1.0f, 0.5f * float(i + 1) / 3));  // 1/6, 1/3 and 1/2: 1 together
        s->SetLoop(true);
        s->Play();
    }
    Step(6, 0.05);
    AudioSource* loud = Speaker(Flat(1.0f, 0.5f));
    loud->SetLoop(true);
    loud->Play();
    Step(6, 0.05);
    const std::vector<float> left = Recording();
    // The first window hears three voices adding up to 1, the second all four adding up to 1.5.
    // Each starts 0.05 s after its voices do.
    const float together = Level(left, 0.05, 0.3), louder = Level(left, 0.35, 0.6);
    EXPECT_GT(together, 0.9f);
    EXPECT_LT(together, 1.0f);
    EXPECT_GT(louder, together);  // still louder, as 1.5 is louder than 1
    EXPECT_LT(louder, 1.0f);
}

TEST_F(AudioMixerTest, ThreeDSourcesRollOffWithDistanceAndSitToTheSideTheyAreOn)
{
    GameObject* ears = GameObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    // Each of the three sources has 0.5 s to itself, and the windows below leave out 0.05 s at
    // both ends. This one gives 0.5 x 1 / 10 = 0.05.
    AudioSource* right = Speaker(Flat(2.0f), {10, 0, 0});
    right->SetSpatialBlend(1.0f);
    right->SetMinDistance(1.0f);
    right->Play();
    Step(10, 0.05);
    right->Stop();
    AudioSource* ahead = Speaker(Flat(2.0f), {0, 0, 11});
    ahead->SetSpatialBlend(1.0f);
    ahead->SetRolloffMode(AudioRolloffMode::Linear);
    ahead->SetMinDistance(1.0f);
    // At distance 11 in a range from 1 to 21, the gain is 1 - 10 / 20 = 0.5.
    ahead->SetMaxDistance(21.0f);
    ahead->Play();
    Step(10, 0.05);
    AudioSource* halfLeft = Speaker(Flat(2.0f), {-3, 0, 0});
    halfLeft->SetSpatialBlend(0.5f);
    // Distance 3 is within the near distance of 5, so only the side matters here, not the
    // roll-off.
    halfLeft->SetMinDistance(5.0f);
    ahead->Stop();
    halfLeft->Play();
    Step(10, 0.05);
    const std::vector<float> left = Recording(0), rightSide = Recording(1);
    // 1 / 10 at ten times the near distance, all on the right.
    EXPECT_NEAR(Level(rightSide, 0.05, 0.45), 0.5f * 0.1f, 0.002);
    EXPECT_EQ(Level(left, 0.05, 0.45), 0.0f);
    // Halfway out of the linear range, straight ahead: both sides alike.
    EXPECT_NEAR(Level(left, 0.55, 0.95), 0.5f * 0.5f, 0.002);
    EXPECT_NEAR(Level(rightSide, 0.55, 0.95), 0.5f * 0.5f, 0.002);
    // Half 3D on the left, within the near distance: full volume on the left, half on the right.
    EXPECT_NEAR(Level(left, 1.05, 1.45), 0.5f, 0.002);
    EXPECT_NEAR(Level(rightSide, 1.05, 1.45), 0.25f, 0.002);
}

TEST_F(AudioMixerTest, FadesRampDownAndPauseMuteAndListenerVolumeSilence)
{
    Resources::Instantiate("Audio/WavManager");
    // One silent step puts the start of the hum at 0.05 s.
    Step(1, 0.05);
    AudioSource* hum = AudioManager::PlaySound("Hum");
    ASSERT_NE(hum, nullptr);
    Step(11, 0.05);  // 0.05 .. 0.6 at full level
    AudioManager::FadeOutAllOfSound("Hum", 1.0f);
    Step(20, 0.05);  // faded out over 0.6 .. 1.6, then stopped
    EXPECT_FALSE(hum->IsPlaying());

    AudioSource* s = Speaker(Flat(1.0f));
    s->SetLoop(true);
    s->Play();
    Step(4, 0.05);  // 1.6 .. 1.8 heard
    AudioListener::SetPause(true);
    Step(4, 0.05);  // 1.8 .. 2.0 paused
    AudioListener::SetPause(false);
    s->SetMute(true);
    Step(4, 0.05);  // 2.0 .. 2.2 muted
    s->SetMute(false);
    AudioListener::SetVolume(0.5f);
    Step(4, 0.05);  // 2.2 .. 2.4 at the listener's half volume
    const std::vector<float> left = Recording();

    EXPECT_NEAR(Level(left, 0.15, 0.55), 0.5f, 0.01);
    const float early = Level(left, 0.6, 0.8), late = Level(left, 1.3, 1.5);
    // Over 0.6 .. 0.8 the fade falls from 1 to 0.8, 0.9 on average. Over 1.3 .. 1.5 it falls from
    // 0.3 to 0.1, 0.2 on average.
    EXPECT_NEAR(early, 0.5f * 0.9f, 0.03);  // the fade's first fifth
    EXPECT_NEAR(late, 0.5f * 0.2f, 0.03);   // its fourth fifth
    EXPECT_NEAR(Level(left, 1.66, 1.8), 0.5f, 0.01);
    // The pause is checked from its very first moment, while the mute and volume windows begin
    // 0.06 s after the change.
    EXPECT_EQ(Level(left, 1.8, 2.0), 0.0f);
    EXPECT_EQ(Level(left, 2.06, 2.2), 0.0f);
    EXPECT_NEAR(Level(left, 2.26, 2.4), 0.25f, 0.01);
}

TEST_F(AudioMixerTest, SoundGoesOnAtTimeScaleZeroFromTheClipsWavFile)
{
    Time::SetTimeScale(0.0f);
    Resources::Instantiate("Audio/WavManager");
    Step(1, 0.05);
    AudioManager::StartPlaylist("Tune");  // the 0.5 s song of Half.wav, at 0.5, played round
    // 1.5 s play the song three times. The window spans both joins, so gaps adding up to about
    // 0.03 s would already pull the mean out of tolerance.
    Step(30, 0.05);
    EXPECT_EQ(Time::GetTime(), 0.0f);
    const std::vector<float> left = Recording();
    EXPECT_NEAR(Level(left, 0.1, 1.5), 0.5f, 0.01);
}

TEST_F(AudioMixerTest, UnreadableSoundFilesPlaySilentWithOneErrorAndAreNotReadWithoutAMix)
{
    // SetUp started a capture; it is closed so that the first steps run with nothing mixing.
    System().CloseOutputs();
    auto missing = std::dynamic_pointer_cast<AudioClip>(Asset::Load("Audio/Wav/Missing"));
    auto broken = std::dynamic_pointer_cast<AudioClip>(Asset::Load("Audio/Wav/Broken"));
    ASSERT_TRUE(missing && broken);
    AudioSource* a = Speaker(missing);
    AudioSource* b = Speaker(broken);
    // Looping keeps both sources playing through all the steps.
    a->SetLoop(true);
    b->SetLoop(true);
    a->Play();
    b->Play();
    Step(5, 0.05);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // nothing mixes, so nothing is read

    ASSERT_TRUE(System().CaptureTo(file));
    Step(10, 0.05);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(log.Contains("cannot read", LogLevel::Error));
    EXPECT_TRUE(log.Contains("not a RIFF WAVE file", LogLevel::Error));
    // One error for each file over ten steps, so a failed read is not tried and reported again
    // every frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(Level(Recording(), 0, 0.5), 0.0f);
}

}  // namespace
