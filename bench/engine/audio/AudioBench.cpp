// One frame of 16 (64, 256) looping voices heard through a full Engine::Step that records the mix,
// against a plain loop reading and summing the same samples with the same interpolation; and the
// same frame with nothing taking the mix, the headless case, whose cost stays the playback clocks'.
// Measured in the same run so the ratios are what count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRoom.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Both sides advance by the same sixtieth of a second: the engine in each Step, the plain loop
// through the block length it derives from this value.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kClipRate = 22050;

// One second of samples, 22050 at the clip rate, so playback wraps often and both sides must
// handle the loop point.
std::vector<float> Tone()
{
    std::vector<float> s(static_cast<size_t>(kClipRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(std::sin(double(i) * 0.05));
    return s;
}

// Pitches cycle through five values, so voice 7 gets 0.8 + 2 * 0.1 = 1.0. MixBaseline repeats this
// formula and the 0.5 volume, so a change here has to be made there too. The closing Step runs the
// first frame with the new voices before any timing starts.
void Voices(engine::Engine& eng, int count)
{
    auto clip = engine::AudioClip::FromSamples("tone", Tone(), 1, kClipRate);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("voice");
        auto* s = go->AddComponent<engine::AudioSource>();
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetVolume(0.5f);
        s->SetPitch(0.8f + float(i % 5) * 0.1f);
        s->Play();
    }
    eng.Step(kFrame);
}

void MixEngine(benchmark::State& state)
{
    engine::Engine eng;
    engine::InstallAudio(eng);
    // The process id keeps two runs at the same time from writing to one file.
    const std::string file = "/tmp/audio-bench-" + std::to_string(::getpid()) + ".wav";
    // After SkipWithError the timing loop below runs no iterations, yet the clean-up after it
    // still happens.
    if (!eng.GetSystem<engine::AudioSystem>()->CaptureTo(file)) state.SkipWithError("no recording");
    Voices(eng, int(state.range(0)));
    for (auto _ : state) eng.Step(kFrame);
    // Outputs are closed before the file is removed, so that nothing is still recording to it.
    eng.GetSystem<engine::AudioSystem>()->CloseOutputs();
    std::remove(file.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SilentEngine(benchmark::State& state)
{
    engine::Engine eng;
    engine::InstallAudio(eng);
    // The set-up matches MixEngine except that no capture is started, so the difference between
    // the two is the price of the mix.
    Voices(eng, int(state.range(0)));
    for (auto _ : state) eng.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void MixBaseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<float> tone = Tone();
    std::vector<double> positions(size_t(count), 0.0);
    // Adding 0.5 before the cast rounds to the nearest whole frame count, and the block holds two
    // floats per frame, left then right.
    const size_t frames = size_t(kFrame * engine::AudioMixer::kFrequency + 0.5);
    std::vector<float> block(frames * 2);
    for (auto _ : state) {
        std::fill(block.begin(), block.end(), 0.0f);
        for (int v = 0; v < count; ++v) {
            const double step = (0.8 + (v % 5) * 0.1) * kClipRate / engine::AudioMixer::kFrequency;
            // A reference, so each voice's read position carries over from one block to the next.
            double& p = positions[size_t(v)];
            for (size_t k = 0; k < frames; ++k) {
                // Wrapping keeps p below the tone's length, so tone[i] stays in range. At p =
                // 22049.25 the value lies a quarter of the way from sample 22049 to sample 0,
                // which the modulo on i + 1 picks.
                p = std::fmod(p + step, double(tone.size()));
                const size_t i = size_t(p);
                const float f = float(p - double(i)), a = tone[i], b = tone[(i + 1) % tone.size()];
                const float x = (a + (b - a) * f) * 0.5f;
                block[k * 2] += x;
                block[k * 2 + 1] += x;
            }
        }
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(MixEngine)->Name("BM_Mix/Engine")->Arg(16)->Arg(64)->Arg(256);
BENCHMARK(MixBaseline)->Name("BM_Mix/Baseline")->Arg(16)->Arg(64)->Arg(256);
BENCHMARK(SilentEngine)->Name("BM_Mix/EngineSilent")->Arg(16)->Arg(64)->Arg(256);
