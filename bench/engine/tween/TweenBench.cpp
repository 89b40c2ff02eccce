// One frame of 1,000 (10,000, 100,000) running float tweens, each tied to its own target object and updated by a full
// Engine::Step, against a plain loop doing the same arithmetic (advance a clock, ping-pong, lerp) and
// calling the same kind of setter as often. Measured in the same run so the ratio is what counts.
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

constexpr double kFrame = 1.0 / 60.0;

void TweenEngine(benchmark::State& state)
{
    const int count = int(state.range(0));
    engine::Engine eng;
    engine::InstallTween(eng);
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* target = engine::GameObject::Create("target");
        float* v = &values[size_t(i)];
        engine::Tween::To(
            target, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + float(i % 7) * 0.1f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    eng.Step(kFrame);  // the tweens join the walk and read their start values
    if (engine::Tweens::ActiveCount() != count) state.SkipWithError("the tweens did not all start");
    for (auto _ : state) {
        eng.Step(kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

struct PlainTween {
    float from = 0.0f;
    float to = 1.0f;
    float duration = 1.0f;
    double elapsed = 0.0;
    std::function<void(float)> set;
};

void TweenBaseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<float> values(count, 0.0f);
    std::vector<PlainTween> tweens(count);
    for (int i = 0; i < count; ++i) {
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
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(TweenEngine)->Name("BM_Tween/Engine")->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(TweenBaseline)->Name("BM_Tween/Baseline")->Arg(1000)->Arg(10000)->Arg(100000);
