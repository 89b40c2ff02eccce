#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

#include "tests/support/EngineFixture.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string line;      // the last "outcome:" line
    int scriptErrors = 0;  // log lines of script steps that found nothing to act on
    std::string scene;
    int level = -1, coins = -1, stars = -1;
};

// Plays the shipped career script with the built game over `dataDir`; reads its outcome line.
Outcome PlayCareer(const std::string& dataDir)
{
    const std::string command = std::string("'") + GAME_APP_BINARY +
                                "' --content '" GAME_SOURCE_DIR "/content' --data-dir '" + dataDir +
                                "' --script '" GAME_SOURCE_DIR "/content/scripts/career.txt' --seconds 70 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string text = buffer;
        if (text.rfind("outcome:", 0) == 0) out.line = text;
        if (text.find("career.txt:") != std::string::npos) ++out.scriptErrors;
    }
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::smatch m;
    static const std::regex pattern(R"(outcome: scene=(\S+) level=(\d+) coins=(\d+) stars=(\d+))");
    if (std::regex_search(out.line, m, pattern)) {
        out.scene = m[1];
        out.level = std::stoi(m[2]);
        out.coins = std::stoi(m[3]);
        out.stars = std::stoi(m[4]);
    }
    return out;
}

TEST(CareerScriptTest, TheCareerWinsLevelOneAndARelaunchKeepsItsProgress)
{
    testing_support::TempDir dir;
    const int startCoins = 500;  // the user record's coins on a fresh install
    const Outcome first = PlayCareer(dir.Path() + "/data");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_FALSE(first.line.empty());
    EXPECT_EQ(first.scene, "Garage") << first.line;
    EXPECT_EQ(first.level, 2) << first.line;  // Next advanced the current level
    EXPECT_GT(first.stars, 0) << first.line;
    EXPECT_GT(first.coins, startCoins) << first.line;
    EXPECT_EQ(first.scriptErrors, 0);

    // The same script again over the same data: level 1 replayed from the map, nothing lost.
    const Outcome second = PlayCareer(dir.Path() + "/data");
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.scene, "Garage") << second.line;
    EXPECT_EQ(second.level, 2) << second.line;
    EXPECT_EQ(second.stars, first.stars) << second.line;  // stars are paid once per level
    EXPECT_GT(second.coins, first.coins) << second.line;  // kept, and the replay's time bonus on top
    EXPECT_EQ(second.scriptErrors, 0);
}

// Level 34 is won by landing on the pad after the fire is out: a win that leaves the rules' `win` flag unset.
TEST(CareerScriptTest, TheOutcomeLineCountsAWinByTheLandingPad)
{
    testing_support::TempDir dir;
    const std::string command =
        std::string("'") + GAME_APP_BINARY + "' --content '" GAME_SOURCE_DIR "/content' --data-dir '" + dir.Path() +
        "/data' --level 34 --script '" GAME_SOURCE_DIR "/content/scripts/level34.txt' --seconds 60 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        if (std::string(buffer).rfind("outcome:", 0) == 0) line = buffer;
    pclose(pipe);
    EXPECT_NE(line.find("level=34 state=stop won=true"), std::string::npos) << line;
}

}  // namespace
