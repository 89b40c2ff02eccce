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
    int level = -1, coins = -1, stars = -1, paints = -1;
};

// Plays the shipped career script with the built game over `dataDir`; reads its outcome line.
Outcome PlayCareer(const std::string& dataDir)
{
    const std::string command = std::string("'") + GAME_APP_BINARY +
                                "' --content '" GAME_SOURCE_DIR "/content' --data-dir '" + dataDir +
                                "' --script '" GAME_SOURCE_DIR "/content/scripts/career.txt' --seconds 270 2>&1";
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
    static const std::regex pattern(R"(outcome: scene=(\S+) level=(\d+) coins=(\d+) stars=(\d+) paints=(\d+))");
    if (std::regex_search(out.line, m, pattern)) {
        out.scene = m[1];
        out.level = std::stoi(m[2]);
        out.coins = std::stoi(m[3]);
        out.stars = std::stoi(m[4]);
        out.paints = std::stoi(m[5]);
    }
    return out;
}

TEST(CareerScriptTest, TheCareerPlaysOnThroughTheGarageAndFreeRideAndARelaunchKeepsItsProgress)
{
    testing_support::TempDir dir;
    // A fresh install: 500 coins, each car with its first paint.
    const int startCoins = 500, startPaints = 8;
    const int dailyBonus = 100, redPaint = 200, bluePaint = 400;
    const Outcome first = PlayCareer(dir.Path() + "/data");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_FALSE(first.line.empty());
    EXPECT_EQ(first.scene, "Garage") << first.line;
    EXPECT_EQ(first.level, 5) << first.line;                 // levels 1 to 4 won, Next after each
    EXPECT_EQ(first.stars, 12) << first.line;                // three stars in each
    EXPECT_EQ(first.paints, startPaints + 1) << first.line;  // the red paint bought
    // The day's bonus and four wins paid more than the paint took.
    EXPECT_GT(first.coins, startCoins + dailyBonus - redPaint) << first.line;
    EXPECT_EQ(first.scriptErrors, 0);

    // The same script again over the same data: no bonus, no rating question, free ride unlocked
    // already; the levels replayed from the map, and the paint next to the one on the car bought.
    const Outcome second = PlayCareer(dir.Path() + "/data");
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.scene, "Garage") << second.line;
    EXPECT_EQ(second.level, 5) << second.line;
    EXPECT_EQ(second.stars, first.stars) << second.line;  // stars are paid once per level
    EXPECT_EQ(second.paints, first.paints + 1) << second.line;
    // Kept, less the blue paint, with the replays' time bonuses on top.
    EXPECT_GT(second.coins, first.coins - bluePaint) << second.line;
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
