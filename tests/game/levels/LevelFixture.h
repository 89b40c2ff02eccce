#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "tests/support/EngineFixture.h"

namespace level_tests {

/// A runtime over the game's real content (templates, game data) on the virtual clock.
class LevelFixture : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }

    /// Counts captured log lines containing `text`.
    int Lines(std::string_view text) const
    {
        int n = 0;
        for (const auto& e : log.Entries())
            if (e.message.find(text) != std::string::npos) ++n;
        return n;
    }
    int Errors() const { return log.Count(engine::LogLevel::Error); }

    /// Opens the scene ingame on career level `level` (free ride when `freeRide`), the time scale at 1
    /// as the loading scene leaves it, and runs its first frame.
    void StartLevel(int level, bool freeRide = false)
    {
        GameConfiguration::ChangeGameMode(freeRide ? GameMode::Treasure_hunt : GameMode::Normal);
        ModeInfo::GetSington()->SetIsInFreeMode(freeRide);
        if (!freeRide) Main::Sington()->GetUserData()->Set_nowlevel(level);
        TimeManager::Set_scale(1);
        EXPECT_TRUE(Rt().Scenes().LoadScene("ingame"));
        Step(1, 0.02);
    }

    /// Runs `script` for `seconds` of frames of `dt` seconds, `each` after every frame; every step
    /// of the script must find what it acts on. Returns the level's rules.
    template <class F>
    CarParkGameRule* RunScript(engine::InputScript script, double seconds, F each, double dt = 0.02)
    {
        auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
        runner->Run(std::move(script));
        for (int i = 0; i < int(seconds / dt); ++i) {
            Step(1, dt);
            each();
        }
        EXPECT_EQ(runner->FailedSteps(), 0);
        return CarParkGameRule::single();
    }

    /// StartLevel(level), then RunScript with the shipped script content/scripts/<file>.
    template <class F>
    CarParkGameRule* PlayScript(int level, const std::string& file, double seconds, F each, double dt = 0.02)
    {
        StartLevel(level);
        auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/" + file);
        EXPECT_TRUE(bool(script));
        if (!script) return CarParkGameRule::single();
        return RunScript(std::move(script.value()), seconds, each, dt);
    }
    CarParkGameRule* PlayScript(int level, const std::string& file, double seconds)
    {
        return PlayScript(level, file, seconds, [] {});
    }
};

}  // namespace level_tests
