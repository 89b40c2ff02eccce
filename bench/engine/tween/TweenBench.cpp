// One frame of 10,000 running float tweens, each tied to its own target object and updated by a full
// Engine::Step, against a plain loop doing the same arithmetic (advance a clock, ping-pong, lerp) and
// calling the same kind of setter 10,000 times. Measured in the same run so the ratio is what counts.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRoom.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

void Tween10kEngine(benchmark::State& state)
{
    engine::Engine eng;
    engine::InstallTween(eng);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject* target = engine::GameObject::Create("target");
        float* v = &values[size_t(i)];
        engine::Tween::To(
            target, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + float(i % 7) * 0.1f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    eng.Step(kFrame);  // the tweens join the walk and read their start values
    if (engine::Tweens::ActiveCount() != kTweens) state.SkipWithError("the tweens did not all start");
    for (auto _ : state) {
        eng.Step(kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

struct PlainTween {
    float from = 0.0f;
    float to = 1.0f;
    float duration = 1.0f;
    double elapsed = 0.0;
    std::function<void(float)> set;
};

void Tween10kBaseline(benchmark::State& state)
{
    std::vector<float> values(kTweens, 0.0f);
    std::vector<PlainTween> tweens(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[size_t(i)];
        tweens[size_t(i)].duration = 1.0f + float(i % 7) * 0.1f;
        tweens[size_t(i)].set = [v](float x) { *v = x; };
    }
    for (auto _ : state) {
        for (PlainTween& t : tweens) {
            t.elapsed += kFrame;
            const float u = engine::Mathf::PingPong(float(t.elapsed / t.duration), 1.0f);
            t.set(engine::Mathf::LerpUnclamped(t.from, t.to, u));
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

}  // namespace

BENCHMARK(Tween10kEngine)->Name("BM_Tween10k/Engine");
BENCHMARK(Tween10kBaseline)->Name("BM_Tween10k/Baseline");
