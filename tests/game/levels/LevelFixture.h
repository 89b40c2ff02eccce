#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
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
};

}  // namespace level_tests
