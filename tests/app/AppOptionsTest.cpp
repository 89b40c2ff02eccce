#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/storage/Json.h"
#include "tests/support/EngineFixture.h"
#include "tools/promotion-service/PromotionService.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

void Touch(const fs::path& file, const std::string& text = "{}")
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(AppOptionsTest, FlagsAreReadWholeAndChecked)
{
    TempDir dir;
    const std::string script = dir.Path() + "/run.txt";
    Touch(script, "wait 1\n");
    struct Case {
        std::vector<std::string> args;
        const char* error;  // part of the failure text; null when the flags are accepted
    };
    const Case cases[] = {
        {{}, nullptr},
        {{"--seconds", "2.5", "--realtime", "--scene", "3", "--script", script}, nullptr},
        {{"--scene", "Menu"}, nullptr},
        {{"--help"}, nullptr},
        {{"--seconds", "nan"}, "not a finite number"},
        {{"--seconds", "inf"}, "not a finite number"},
        {{"--seconds", ""}, "not a finite number"},
        {{"--seconds", " 1"}, "not a finite number"},
        {{"--seconds", "1s"}, "not a finite number"},
        {{"--seconds", "0"}, "out of range"},
        {{"--seconds", "-1"}, "out of range"},
        {{"--seconds", "1e300"}, "out of range"},
        {{"--scene", "2147483648"}, "out of range"},
        {{"--scene", ""}, "not empty"},
        {{"--script", dir.Path()}, "not a file"},
        {{"--script", dir.Path() + "/none.txt"}, "no such file"},
        {{"--seconds"}, "needs a value"},
        {{"--capture-audio"}, "needs a value"},
        {{"--capture-audio", ""}, "not empty"},
        {{"--window", "--no-sound", "--capture-audio", "run.wav"}, nullptr},
        {{"--frames", "3"}, "unknown option"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        auto parsed = AppOptions::Parse(c.args);
        if (!c.error) {
            EXPECT_TRUE(parsed.ok()) << parsed.error();
            continue;
        }
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
    }
    auto full = AppOptions::Parse(cases[1].args);
    ASSERT_TRUE(full.ok());
    EXPECT_DOUBLE_EQ(full->seconds, 2.5);
    EXPECT_TRUE(full->realtime);
    EXPECT_EQ(full->sceneIndex, 3);
    EXPECT_EQ(full->script, script);
    EXPECT_TRUE(AppOptions::Parse({"--help"})->help);
    EXPECT_EQ(AppOptions::Parse({"--scene", "Menu"})->sceneName, "Menu");
    auto sound = AppOptions::Parse({"--no-sound", "--capture-audio", "run.wav"});
    EXPECT_TRUE(sound->noSound);
    EXPECT_EQ(sound->captureAudio, "run.wav");
    // Folders given relative to the working folder are made absolute once, here.
    auto relative = AppOptions::Parse({"--data-dir", "saves/./data", "--content", "../content"});
    ASSERT_TRUE(relative.ok());
    EXPECT_EQ(relative->dataDir, (fs::current_path() / "saves/data").string());
    EXPECT_EQ(relative->contentDir, (fs::current_path().parent_path() / "content").string());
}

TEST(AppOptionsTest, ContentIsFoundFromTheExecutablesOwnFolder)
{
    TempDir dir;
    const fs::path root = dir.Path();
    Touch(root / "tree/content/build.json");
    Touch(root / "tree/build/game_app", "");
    Touch(root / "prefix/share/driving-game/content/build.json");
    Touch(root / "prefix/bin/game_app", "");
    EXPECT_EQ(AppOptions::FindContentDir((root / "tree/build/game_app").string()), (root / "tree/content").string());
    EXPECT_EQ(AppOptions::FindContentDir((root / "prefix/bin/game_app").string()),
              (root / "prefix/share/driving-game/content").string());
}

// Runs the built game from a folder that is not the source tree; answers its exit code.
int RunGame(const std::string& args, const std::string& dataDir)
{
    const std::string command = "cd '" + dataDir + "' && '" + std::string(GAME_APP_BINARY) + "' --data-dir '" +
                                dataDir + "/data' " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppOptionsTest, TheGameExitsClearlyOnEveryFlag)
{
    TempDir dir;
    struct Case {
        std::string args;
        int exitCode;
    };
    const Case cases[] = {
        {"--help", 0},
        {"--seconds 0.5", 0},  // content found from the executable, not the working folder
        {"--seconds nan", 2},
        {"--seconds ''", 2},
        {"--scene 2147483648", 2},
        {"--script '" + dir.Path() + "'", 2},
        {"--bogus", 2},
        // A recording that cannot be written stops the run before it starts.
        {"--seconds 0.5 --capture-audio '" + dir.Path() + "/no/such/folder/run.wav'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunGame(c.args, dir.Path()), c.exitCode);
    }
}

// A relative --data-dir: the promotion files cached by one launch are still taken at the next
// instead of being fetched again because their records no longer match. The launches run at real
// speed: the service answers on the wall clock, and a headless run's 12 seconds pass in a blink
// that a loaded machine can spend before the list's reply is in.
TEST(AppOptionsTest, ARelativeDataFolderKeepsThePromotionCacheAcrossLaunches)
{
    TempDir dir;
    const std::string tool = std::string(GAME_SOURCE_DIR) + "/tools/promotion-service";
    promotion_service::PromotionService::Options options;
    options.catalogueFile = tool + "/catalogue.json";
    options.assetsDir = tool + "/assets";
    options.workDir = dir.Path() + "/service";
    // The service knows the game by the keys of the game's own settings.
    auto settings =
        engine::Json::ParseFile(std::string(GAME_SOURCE_DIR) + "/content/resources/PromotSystem/ServiceSettings.json");
    ASSERT_TRUE(settings.ok());
    options.appKey = settings->Find("appKey")->AsString();
    options.appSecretId = settings->Find("appSecretId")->AsString();
    promotion_service::PromotionService service(options);
    ASSERT_TRUE(service.Start()) << service.Error();
    auto launch = [&](int n) {
        const std::string out = dir.Path() + "/run" + std::to_string(n) + ".log";
        const std::string command = "cd '" + dir.Path() + "' && '" + std::string(GAME_APP_BINARY) +
                                    "' --data-dir data --promotion-service '" + service.BaseUrl() + "' --ca-file '" +
                                    service.CaFile() + "' --realtime --seconds 6 >'" + out + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << n;
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    const std::string first = launch(1);
    ASSERT_TRUE(fs::exists(dir.Path() + "/data/cache/0_1011.png")) << first;
    const std::string second = launch(2);
    EXPECT_EQ(second.find("does not match its record"), std::string::npos) << second;
    service.Stop();
}

// `--scene NAME` plays a scene of the build list by name: the screenshot demo under its script keeps
// two pictures in the save folder of the data folder.
TEST(AppOptionsTest, SceneByNamePlaysTheScreenshotDemoScript)
{
    TempDir dir;
    const std::string script = std::string(GAME_SOURCE_DIR) + "/content/scripts/screenshot-gallery.txt";
    ASSERT_EQ(RunGame("--scene MobileScreenshotDemo --seconds 14 --script '" + script + "'", dir.Path()), 0);
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path() + "/data"))
        pictures += entry.is_regular_file() && entry.path().extension() == ".jpg" ? 1 : 0;
    EXPECT_EQ(pictures, 2);
}

}  // namespace
