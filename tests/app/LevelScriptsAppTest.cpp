#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace {

// Every level of the game and the script that plays it: a career level by its number, free ride as
// "free". Each runs as its own test, so the levels play in parallel.
std::vector<std::string> Levels()
{
    std::vector<std::string> levels;
    for (int n = 1; n <= 40; ++n) levels.push_back(std::to_string(n));
    levels.push_back("free");
    return levels;
}

std::string ScriptOf(const std::string& level)
{
    return level == "free" ? "free-ride.txt" : "level" + level + ".txt";
}

struct AppRun {
    int exitCode = -1;
    std::string line;                 // the outcome line
    std::string scriptErrors;         // log lines of script steps that found nothing to act on
    std::set<std::string> dataFiles;  // the files the run left in its data folder
};

// Starts the built game into `level` on a fresh install, driven by `script` (none when empty), with
// `extra` arguments.
AppRun Play(const std::string& level, const std::string& script, double seconds, const std::string& extra = "")
{
    testing_support::TempDir dir;
    std::string command = std::string("'") + GAME_APP_BINARY +
                          "' --content '" GAME_SOURCE_DIR "/content' --data-dir '" + dir.Path() + "/data' --level " +
                          level + " --seconds " + std::to_string(seconds) + " " + extra;
    if (!script.empty()) command += " --script '" GAME_SOURCE_DIR "/content/scripts/" + script + "'";
    AppRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string text = buffer;
        if (text.rfind("outcome:", 0) == 0) run.line = text;
        if (!script.empty() && text.find(script + ":") != std::string::npos) run.scriptErrors += text;
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path() + "/data", ec))
        if (e.is_regular_file()) run.dataFiles.insert(e.path().lexically_relative(dir.Path() + "/data").string());
    return run;
}

class LevelScriptsAppTest : public testing::TestWithParam<std::string> {};

// The level's shipped script plays it from its start to a win (free ride: out through its exit zone).
// The run is longer than the longest script and shorter than any level's time.
TEST_P(LevelScriptsAppTest, TheShippedScriptPlaysTheLevelToItsEnd)
{
    const std::string level = GetParam();
    const AppRun run = Play(level, ScriptOf(level), 60);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.scriptErrors, "");
    EXPECT_NE(run.line.find("outcome: scene=ingame level=" + level + " state=stop won=true "), std::string::npos)
        << run.line;
    if (level == "free") {
        EXPECT_NE(run.line.find(" exited=true"), std::string::npos) << run.line;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelScriptsAppTest, testing::ValuesIn(Levels()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param == "free" ? std::string("FreeRide") : "Level" + info.param;
                         });

// Free ride left alone runs on: its outcome line does not read as left by the exit.
TEST(LevelScriptsAppTest, FreeRideNotLeftByItsExitSaysSo)
{
    const AppRun run = Play("free", "", 5);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.line.find("level=free state=running won=false"), std::string::npos) << run.line;
    EXPECT_NE(run.line.find(" exited=false"), std::string::npos) << run.line;
}

// A run that takes a picture off screen at its last frame ends as the same run without one: the same
// outcome line (through a pipe, so only what the game flushed arrives), exit code and data files; and
// the picture is there whole.
TEST(LevelScriptsAppTest, APictureRunEndsAsThePlainRunDoes)
{
    testing_support::TempDir pictures;
    const std::string file = pictures.Path() + "/shot.png";
    const AppRun plain = Play("1", ScriptOf("1"), 3);
    const AppRun pictured = Play("1", ScriptOf("1"), 3, "--capture '3:" + file + "'");
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_EQ(pictured.exitCode, 0);
    EXPECT_NE(plain.line, "");
    EXPECT_EQ(pictured.line, plain.line);
    EXPECT_EQ(pictured.dataFiles, plain.dataFiles);
    std::ifstream in(file, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(png.size(), 20u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

}  // namespace
