/*
 * Tests file names, whole-file writes, listings, deletion and the Android storage paths. Most
 * cases work on real files in a temporary folder and check both the result and what is left in the
 * folder. The central rule is that a write goes to a temporary file first and is then renamed, so
 * a reader finds the old content or the new. One test forks a child that dies between the two
 * steps, then checks the target and the later clean-up of the leftover file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/FileSystem.h"
#include "tests/support/EngineFixture.h"

using engine::FileSystem;

namespace {

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    const auto listed = FileSystem::List(folder);
    for (const auto& e : listed.value()) names.push_back(e.name);
    // A folder listing has no fixed order, so the names are sorted to let tests compare them with
    // a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSystemTest, JoinFileNameRefusesNamesThatLeaveTheFolder)
{
    // The literal with \x01 is split because "\x01b" would be read as the single character 0x1b.
    // The one with a zero byte is given its length, 5, since otherwise the string would end at the
    // zero.
    const std::string refused[] = {"../x",
                                   "a/b",
                                   "/abs",
                                   "a\\b",
                                   "",
                                   ".",
                                   "..",
                                   "x..y",
                                   "a\x01"
                                   "b",
                                   "tab\tname",
                                   std::string("nul\0x", 5),
                                   "del\x7f"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        auto joined = FileSystem::JoinFileName("/cache", name);
        EXPECT_FALSE(joined.ok());
        EXPECT_FALSE(joined.error().empty());
    }
    EXPECT_EQ(FileSystem::JoinFileName("/cache", "4_123.mp4").value(), "/cache/4_123.mp4");
    // A folder that already ends in a slash does not get a second one.
    EXPECT_EQ(FileSystem::JoinFileName("/cache/", "0_7.png").value(), "/cache/0_7.png");
    // A leading dot and a space are allowed; what is refused is "." itself and names holding "..".
    EXPECT_EQ(FileSystem::JoinFileName("/cache", ".hidden file").value(), "/cache/.hidden file");
}

TEST(FileSystemTest, WriteAllReplacesTheFileAndLeavesNothingElse)
{
    testing_support::TempDir dir;
    const std::string path = dir.Path() + "/data.bin";
    ASSERT_TRUE(FileSystem::WriteAllText(path, "first"));
    ASSERT_TRUE(FileSystem::WriteAllText(path, "second, longer"));
    EXPECT_EQ(FileSystem::ReadAllText(path).value(), "second, longer");
    // Four bytes after a text of 14, so a leftover tail of the longer content would show, and the
    // zero byte checks that reading does not stop there.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(FileSystem::WriteAll(path, bytes));
    EXPECT_EQ(FileSystem::ReadAll(path).value(), bytes);
    // No temporary file may remain beside the target after successful writes.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"data.bin"});

    auto missingFolder = FileSystem::WriteAllText(dir.Path() + "/no/such/file", "x");
    EXPECT_FALSE(missingFolder.ok());
    EXPECT_NE(missingFolder.error.find("/no/such/file"), std::string::npos);
    EXPECT_FALSE(FileSystem::ReadAll(dir.Path() + "/absent").ok());
    EXPECT_FALSE(FileSystem::ReadAll(dir.Path()).ok());
}

// A child process writes a new version and is killed with SIGKILL after the temporary file is complete
// and before the rename. The target must then hold the old content, or be absent if there was none.
TEST(FileSystemTest, KillBetweenWriteAndRenameLeavesNoHalfFile)
{
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "target existed" : "no target before");
        testing_support::TempDir dir;
        const std::string path = dir.Path() + "/save.json";
        if (existed) {
            ASSERT_TRUE(FileSystem::WriteAllText(path, "old content"));
        }
        const std::string next(2 * 1024 * 1024, 'n');

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The hook is set after the fork, so it exists in the child's memory alone and the
            // parent's later write is not affected. SIGKILL cannot be caught, so no destructor or
            // other clean-up runs in the child.
            FileSystem::SetBeforeRenameHookForTesting([](const std::string&, const std::string&) { ::raise(SIGKILL); });
            (void)FileSystem::WriteAllText(path, next);
            ::_exit(0);  // reached only when the hook did not run
        }
        int status = 0;
        // Waiting also reaps the child. Until then its process id would still exist, although the
        // writer is dead.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed at the hook";

        if (existed) {
            EXPECT_EQ(FileSystem::ReadAllText(path).value(), "old content");
        } else {
            EXPECT_FALSE(FileSystem::Exists(path));
        }
        // Whatever else is left is the complete temporary file under a name of its own.
        const auto listed = FileSystem::List(dir.Path());
        ASSERT_TRUE(listed.ok());
        for (const auto& entry : listed.value()) {
            if (entry.name == "save.json") continue;
            // rfind with position 0 can match just at the start, so this tests for a prefix.
            EXPECT_EQ(entry.name.rfind(".save.json.tmp-", 0), 0u) << entry.name;
            EXPECT_EQ(entry.size, next.size());
        }
        // The next write of the same target clears what the killed writer left; another target's
        // temporary file, and one of a live writer, stay.
        const std::string live = dir.Path() + "/.save.json.tmp-" + std::to_string(::getppid()) + "-0";
        // Carries the dead child's id, so it stays because it belongs to another target and not
        // because its writer lives. The file above has the right target but the id of the test's
        // parent process, which is still running.
        const std::string other = dir.Path() + "/.other.json.tmp-" + std::to_string(child) + "-0";
        std::ofstream(live).put('x');
        std::ofstream(other).put('x');
        ASSERT_TRUE(FileSystem::WriteAllText(path, "newer"));
        // The killed child's file must be gone. In the sorted list the names with a leading dot
        // come first, as a dot sorts before letters.
        EXPECT_EQ(Names(dir.Path()),
                  (std::vector<std::string>{".other.json.tmp-" + std::to_string(child) + "-0",
                                            ".save.json.tmp-" + std::to_string(::getppid()) + "-0", "save.json"}));
    }
}

TEST(FileSystemTest, ListGivesKindsSizesAndTimes)
{
    testing_support::TempDir dir;
    ASSERT_TRUE(FileSystem::WriteAllText(dir.Path() + "/4_1.mp4", "video"));
    ASSERT_TRUE(FileSystem::WriteAllText(dir.Path() + "/0_2.png", "pic"));
    ASSERT_TRUE(FileSystem::CreateDirectory(dir.Path() + "/sub/deeper"));

    // The two times differ, so swapped fields would be noticed. The half second in the write time
    // must survive: 1,700,000,000 s and 500,000,000 ns give 1,700,000,000,500 ms.
    const timespec times[2] = {{1'600'000'000, 0}, {1'700'000'000, 500'000'000}};  // access, write
    // Set just before the listing, with no read of the file in between, since reading could move
    // the access time.
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir.Path() + "/4_1.mp4").c_str(), times, 0), 0);

    auto listed = FileSystem::List(dir.Path());
    ASSERT_TRUE(listed.ok()) << listed.error();
    // Two files and "sub": the nested "deeper" is not counted, as a listing covers direct entries
    // only.
    ASSERT_EQ(listed->size(), 3u);
    for (const auto& e : listed.value()) {
        EXPECT_EQ(e.path, dir.Path() + "/" + e.name);
        if (e.name == "sub") {
            EXPECT_TRUE(e.isDirectory);
        } else if (e.name == "4_1.mp4") {
            EXPECT_FALSE(e.isDirectory);
            EXPECT_EQ(e.size, 5u);
            using namespace std::chrono;
            EXPECT_EQ(duration_cast<milliseconds>(e.lastWriteTime.time_since_epoch()).count(), 1'700'000'000'500);
            EXPECT_EQ(duration_cast<seconds>(e.lastAccessTime.time_since_epoch()).count(), 1'600'000'000);
        } else {
            EXPECT_EQ(e.name, "0_2.png");
            EXPECT_EQ(e.size, 3u);
        }
    }
    EXPECT_FALSE(FileSystem::List(dir.Path() + "/absent").ok());
}

TEST(FileSystemTest, DeleteFilesAndFolders)
{
    testing_support::TempDir dir;
    const std::string file = dir.Path() + "/f.txt";
    ASSERT_TRUE(FileSystem::WriteAllText(file, "x"));
    ASSERT_TRUE(FileSystem::CreateDirectory(dir.Path() + "/d/e"));
    ASSERT_TRUE(FileSystem::WriteAllText(dir.Path() + "/d/e/g.txt", "y"));

    EXPECT_FALSE(FileSystem::Delete(dir.Path() + "/d").ok());  // a folder is not a file
    EXPECT_TRUE(FileSystem::Delete(file));
    EXPECT_FALSE(FileSystem::Exists(file));
    EXPECT_TRUE(FileSystem::Delete(file));  // already gone
    // The folder still holds a subfolder with a file in it, so deletion has to go down the tree.
    EXPECT_TRUE(FileSystem::DeleteDirectory(dir.Path() + "/d"));
    EXPECT_FALSE(FileSystem::DirectoryExists(dir.Path() + "/d"));
    EXPECT_TRUE(FileSystem::CreateDirectory(dir.Path() + "/again"));
    // Creating a folder that exists counts as success; below, a file in the way of the folder is a
    // failure.
    EXPECT_TRUE(FileSystem::CreateDirectory(dir.Path() + "/again"));
    ASSERT_TRUE(FileSystem::WriteAllText(file, "x"));
    EXPECT_FALSE(FileSystem::CreateDirectory(file).ok());
}

// Uses the engine fixture, unlike the tests above, because the paths depend on the application's
// platform and data directory.
class FileSystemPathsTest : public testing_support::EngineTest {};

TEST_F(FileSystemPathsTest, SharedStorageOfTheSimulatedAndroidDevice)
{
    ASSERT_TRUE(engine::Application::IsAndroid());
    const std::string data = engine::Application::DataDirectory();
    EXPECT_EQ(FileSystem::PersistentDataPath(), engine::Application::PersistentDataPath());
    EXPECT_EQ(FileSystem::TemporaryCachePath(), engine::Application::TemporaryCachePath());
    EXPECT_EQ(FileSystem::ShippedDataPath(), engine::Application::StreamingAssetsPath());
    // The device's storage is placed under the test's data directory, so the absolute Android path
    // becomes a subfolder of it.
    EXPECT_EQ(FileSystem::ExternalStorageRoot(), data + "/storage/emulated/0");
    EXPECT_EQ(FileSystem::ExternalPicturesPath(), data + "/storage/emulated/0/Pictures");
    EXPECT_TRUE(FileSystem::DirectoryExists(FileSystem::ExternalPicturesPath()));

    // On a platform other than Android the external paths come back empty, not as an error.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(FileSystem::ExternalStorageRoot(), "");
    EXPECT_EQ(FileSystem::ExternalPicturesPath(), "");
    // Sets the platform back for whatever runs next. The checks in between are EXPECTs, which do
    // not end the test on failure, so this line is still reached.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
}

}  // namespace
