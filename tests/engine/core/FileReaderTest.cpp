#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/FileReader.h"
#include "engine/input/InputScript.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/GameDataStore.h"
#include "engine/storage/Json.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Every reader the engine has, given a folder, a pipe or an oversized file where it expects a
// file: each answers a failure naming the problem, none throws or blocks.
class FileReaderTest : public testing_support::EngineTest {};

TEST_F(FileReaderTest, EveryReaderRefusesWhatIsNotARegularFile)
{
    const std::string folder = DataDir() + "/a folder";
    const std::string pipe = DataDir() + "/a pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(folder + "/build.json");
    const std::string pipes = DataDir() + "/pipes";
    fs::create_directories(pipes);
    ASSERT_EQ(::mkfifo((pipes + "/build.json").c_str(), 0600), 0);
    struct Case {
        const char* reader;
        std::function<std::string(const std::string&)> read;  // the failure text, empty on success
    };
    const Case readers[] = {
        {"bytes", [](const std::string& p) { return FileReader::ReadBytes(p).error(); }},
        {"files", [](const std::string& p) { return FileSystem::ReadAllText(p).error(); }},
        {"json", [](const std::string& p) { return Json::ParseFile(p).error(); }},
        {"input script", [](const std::string& p) { return InputScript::LoadFile(p).error(); }},
        {"game data", [](const std::string& p) { return GameDataStore().Load(p).error; }},
        // The build list is found by folder: one holds a folder by that name, the other a pipe.
        {"build list",
         [&](const std::string& p) { return SceneManager().LoadBuildList(p == folder ? folder : pipes).error; }},
        {"image",
         [&](const std::string& p) {
             log.Clear();
             Texture2D texture;
             return texture.LoadImageFile(p) || log.Entries().empty() ? std::string() : log.Entries().back().message;
         }},
    };
    for (const Case& c : readers) {
        SCOPED_TRACE(c.reader);
        const std::string error = c.read(folder);
        EXPECT_NE(error.find("not a file"), std::string::npos) << error;
        const std::string piped = c.read(pipe);  // would block for ever on a blocking open
        EXPECT_NE(piped.find("not a file"), std::string::npos) << piped;
    }

    const std::string big = DataDir() + "/big.json";
    std::ofstream(big) << std::string(2048, ' ') << "{}";
    EXPECT_TRUE(Json::ParseFile(big).ok());
    const std::string refused = Json::ParseFile(big, 1024).error();
    EXPECT_NE(refused.find("is more than the limit of 1024"), std::string::npos) << refused;
}

}  // namespace
