// A whole career level played headless by its shipped script: game time over wall time, against a
// baseline of the same number of frames of an empty scene.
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

constexpr double kFrame = 0.02;
constexpr int kFrames = 1000;  // 20 s of play: the level-1 script wins within it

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

void PlayLevel(benchmark::State& state, bool withLevel)
{
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto boot = std::make_unique<Boot>();
        engine::Engine& eng = boot->rt->GetEngine();
        if (withLevel) {
            GameConfiguration::ChangeGameMode(GameMode::Normal);
            ModeInfo::GetSington()->SetIsInFreeMode(false);
            Main::Sington()->GetUserData()->Set_nowlevel(1);
            boot->rt->Scenes().LoadScene("ingame");
            auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/level1.txt");
            if (script) eng.GetSystem<engine::InputScriptRunner>()->Run(std::move(script.value()));
        }
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) eng.Step(kFrame);
        simulated += kFrames * kFrame;
        state.PauseTiming();
        if (withLevel && !(CarParkGameRule::single() && CarParkGameRule::single()->win))
            state.SkipWithError("the level-1 script did not win");
        boot.reset();
        state.ResumeTiming();
    }
    // Game seconds per wall second: the target is at least 1,000.
    state.counters["game_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_LevelOne_Engine(benchmark::State& state)
{
    PlayLevel(state, true);
}
void BM_LevelOne_Baseline(benchmark::State& state)
{
    PlayLevel(state, false);
}

}  // namespace

BENCHMARK(BM_LevelOne_Engine)->Name("LevelOne/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelOne_Baseline)->Name("LevelOne/Baseline")->Unit(benchmark::kMillisecond);
