#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/EngineFixture.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string line;      // the last "outcome:" line
    std::string output;    // everything the run printed
    int scriptErrors = 0;  // log lines of script steps that found nothing to act on
    std::string scene;
    int level = -1, coins = -1, stars = -1, paints = -1;
};

// Plays the shipped career script with the built game over `dataDir`; reads its outcome line.
Outcome PlayCareer(const std::string& dataDir)
{
    const std::string command = std::string("'") + GAME_APP_BINARY +
                                "' --content '" GAME_SOURCE_DIR "/content' --data-dir '" + dataDir +
                                "' --script '" GAME_SOURCE_DIR "/content/scripts/career.txt' --seconds 280 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string text = buffer;
        out.output += text;
        if (text.rfind("outcome:", 0) == 0) out.line = text;
        if (text.find("career.txt:") != std::string::npos) ++out.scriptErrors;
    }
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::smatch m;
    static const std::regex pattern(R"(outcome: scene=(\S+) level=(\d+) coins=(\d+) stars=(\d+) paints=(\d+) saved=)");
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
    EXPECT_NE(first.line.find("saved=true"), std::string::npos) << first.line;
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

// Runs the game for a moment over `dataDir` without a script: its outcome line reads the stored progress.
Outcome ReadProgress(const std::string& dataDir)
{
    Outcome out;
    const std::string command = std::string("'") + GAME_APP_BINARY +
                                "' --content '" GAME_SOURCE_DIR "/content' --data-dir '" + dataDir +
                                "' --seconds 0.1 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        if (std::string(buffer).rfind("outcome:", 0) == 0) out.line = buffer;
    pclose(pipe);
    std::smatch m;
    static const std::regex pattern(R"(level=(\d+) coins=(\d+) stars=(\d+) paints=(\d+))");
    if (std::regex_search(out.line, m, pattern)) {
        out.level = std::stoi(m[1]);
        out.coins = std::stoi(m[2]);
        out.stars = std::stoi(m[3]);
        out.paints = std::stoi(m[4]);
    }
    return out;
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The data folder on a 64 KB file system that fills up. Mounting needs root, so the test is skipped
// elsewhere.
TEST(CareerScriptTest, ACareerOnAFullDiskPlaysOnSaysSoOnceAndLosesNothingStored)
{
    testing_support::TempDir dir;
    const std::string small = dir.Path() + "/small";
    std::filesystem::create_directories(small);
    if (geteuid() != 0 || std::system(("mount -t tmpfs -o size=64k tmpfs '" + small + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    struct Unmount {
        std::string path;
        ~Unmount() { (void)std::system(("umount '" + path + "'").c_str()); }
    } unmount{small};

    // A first launch on the small disk: it fills during the career, which plays on with its own values.
    const Outcome fresh = PlayCareer(small + "/fresh");
    ASSERT_EQ(fresh.exitCode, 0);
    EXPECT_EQ(fresh.level, 5) << fresh.line;
    EXPECT_EQ(fresh.stars, 12) << fresh.line;
    EXPECT_EQ(fresh.scriptErrors, 0);
    EXPECT_GE(Count(fresh.output, "progress is not being saved"), 1);
    std::filesystem::remove_all(small + "/fresh");

    // A player's progress, made on a roomy disk, then moved to a disk with no room left.
    const Outcome before = PlayCareer(dir.Path() + "/roomy");
    ASSERT_NE(before.line.find("saved=true"), std::string::npos) << before.line;
    std::filesystem::copy(dir.Path() + "/roomy", small + "/data", std::filesystem::copy_options::recursive);
    (void)std::system(("dd if=/dev/zero of='" + small + "/filler' bs=1k count=64 2>/dev/null").c_str());
    const Outcome full = PlayCareer(small + "/data");
    ASSERT_EQ(full.exitCode, 0);
    EXPECT_EQ(full.level, 5) << full.line;
    EXPECT_NE(full.line.find("saved=false"), std::string::npos) << full.line;  // and the player is told
    // A disk with no room at all cannot even open the store for writing, which says so in its own words.
    EXPECT_EQ(Count(full.output, "progress is not being saved") + Count(full.output, "changes will not be kept"), 1)
        << full.output;

    std::filesystem::remove(small + "/filler");
    const Outcome after = ReadProgress(small + "/data");
    EXPECT_EQ(after.level, before.level) << after.line;
    EXPECT_EQ(after.stars, before.stars) << after.line;
    EXPECT_EQ(after.paints, before.paints) << after.line;
    EXPECT_EQ(after.coins, before.coins) << after.line;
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
