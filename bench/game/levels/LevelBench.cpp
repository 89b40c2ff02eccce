// Whole career levels played headless by their shipped scripts at game_app's frame step (1/60 s):
// the frames after the level has loaded and started, timed against the same number of frames of an
// empty scene. Loading takes two frames: the first builds the scene, the second runs its objects'
// Start calls, which create the car and the mission's pieces (a third of the first 20 s of level 1
// on its own). Figures: game seconds per wall second and microseconds per frame (the frames only),
// and the two loading frames on their own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;  // engine::RunFrames' default, game_app's step

struct Boot {
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    Boot()
    {
        engine::Log::SetConsole(false);
        dir = std::filesystem::temp_directory_path() / ("game-level-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        engine::RuntimeOptions options;
        options.contentDirectory = std::string(GAME_SOURCE_DIR) + "/content";
        options.dataDirectory = dir.string();
        rt = std::make_unique<engine::Runtime>(options);
        game::RegisterTypes(rt->GetEngine().Types());
        (void)rt->LoadContent();
    }
    ~Boot()
    {
        rt.reset();
        std::filesystem::remove_all(dir);
    }
};

// The timed frames, apart so that a profile can collect them alone (callgrind --toggle-collect).
[[gnu::noinline]] void StepFrames(engine::Engine& eng, int frames)
{
    for (int i = 0; i < frames; ++i) eng.Step(kFrame);
}

// level 0 is the baseline: an empty scene stepped as often.
void PlayLevel(benchmark::State& state, int level, double seconds)
{
    using clock = std::chrono::steady_clock;
    const int frames = int(seconds / kFrame + 0.5);
    double simulated = 0, wall = 0, loadSeconds = 0, startSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto boot = std::make_unique<Boot>();
        engine::Engine& eng = boot->rt->GetEngine();
        if (level > 0) {
            GameConfiguration::ChangeGameMode(GameMode::Normal);
            ModeInfo::GetSington()->SetIsInFreeMode(false);
            Main::Sington()->GetUserData()->Set_nowlevel(level);
            boot->rt->Scenes().LoadScene("ingame");
            const std::string file =
                std::string(GAME_SOURCE_DIR) + "/content/scripts/level" + std::to_string(level) + ".txt";
            auto script = engine::InputScript::LoadFile(file);
            if (script) eng.GetSystem<engine::InputScriptRunner>()->Run(std::move(script.value()));
        }
        // The first frame loads the level and the second starts it (the start-up figures own both).
        const auto start = clock::now();
        eng.Step(kFrame);
        const auto started = clock::now();
        eng.Step(kFrame);
        loadSeconds += std::chrono::duration<double>(started - start).count();
        startSeconds += std::chrono::duration<double>(clock::now() - started).count();
        state.ResumeTiming();
        const auto framesStart = clock::now();
        StepFrames(eng, frames - 2);
        wall += std::chrono::duration<double>(clock::now() - framesStart).count();
        simulated += (frames - 2) * kFrame;
        state.PauseTiming();
        if (level > 0 && !(CarParkGameRule::single() && CarParkGameRule::single()->win))
            state.SkipWithError(("the level-" + std::to_string(level) + " script did not win").c_str());
        boot.reset();
        state.ResumeTiming();
    }
    if (wall > 0) {
        state.counters["game_s_per_wall_s"] = simulated / wall;
        state.counters["us_per_frame"] = wall * 1e6 / (simulated / kFrame);
    }
    state.counters["load_frame_ms"] = loadSeconds * 1000.0 / double(state.iterations());
    state.counters["start_frame_ms"] = startSeconds * 1000.0 / double(state.iterations());
}

// Level 1: park in one bay; its script wins within 20 s.
void BM_LevelOne_Engine(benchmark::State& state)
{
    PlayLevel(state, 1, 20.0);
}
void BM_LevelOne_Baseline(benchmark::State& state)
{
    PlayLevel(state, 0, 20.0);
}
// Level 7: park, then the level changes to the helicopter and flies it to its pad (about 34 s).
void BM_LevelSeven_Engine(benchmark::State& state)
{
    PlayLevel(state, 7, 36.0);
}
void BM_LevelSeven_Baseline(benchmark::State& state)
{
    PlayLevel(state, 0, 36.0);
}

}  // namespace

BENCHMARK(BM_LevelOne_Engine)->Name("LevelOne/Engine")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelOne_Baseline)->Name("LevelOne/Baseline")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSeven_Engine)->Name("LevelSeven/Engine")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSeven_Baseline)->Name("LevelSeven/Baseline")->UseRealTime()->Unit(benchmark::kMillisecond);
