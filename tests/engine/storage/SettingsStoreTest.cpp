/*
 * Runs SettingsStore against real SQLite files: typed round trips, damaged files, refused writes,
 * a killed process and a second store on the same file. The fixture gives each test its own folder
 * and a closed store_; a test opens it on path_ and uses Reopen to tell what reached the file from
 * what only the running store remembers. Several tests also reach the file without the store,
 * through raw sqlite3 calls, streams or a forked child, and close store_ before they replace or
 * remove its file. Messages go to log_, which is cleared where a count must cover one phase only.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;
using engine::SettingsStore;
using engine::Status;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparing a damaged file with its moved copy. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsStoreTest : public testing::Test {
protected:
    SettingsStoreTest()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart and the test name keeps tests of one run apart.
        // GoogleTest sets the current test info before it builds the fixture, so the name is
        // available this early.
        dir_ = fs::temp_directory_path() / ("engine-settings-" + std::to_string(getpid()) + "-" + info->name());
        // Process ids are reused, so a crashed run may have left a folder of the same name; its
        // files would be opened or counted as if this test had made them.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "settings.db").string();
    }
    ~SettingsStoreTest() override
    {
        // The store must let go of its files before the folder under them is deleted.
        store_.Close();
        // The overload taking an error code does not throw; an exception leaving a destructor
        // would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // After this, values can only come from the file, not from what the last run held in memory.
    // Some tests also call it as their first open, so Close has to accept a store that is not
    // open. The assertion returns from this helper only: a failed open fails the test, but the
    // caller runs on.
    void Reopen()
    {
        store_.Close();
        ASSERT_TRUE(store_.Open(path_).ok());
    }

    // Lists the copies a store has set aside. The -wal and -shm companions are skipped so that one
    // damaged store counts once, whatever came along with it. Directory order is unspecified, so
    // index the result only after checking that it holds a single entry.
    std::vector<fs::path> DamagedFiles() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    // Declared before store_, so it is destroyed after it, and messages logged while the store
    // goes away still find the capture in place.
    testing_support::LogCapture log_;
    fs::path dir_;
    std::string path_;
    SettingsStore store_;
};

TEST_F(SettingsStoreTest, TypedValuesAreStrictAndPersist)
{
    ASSERT_TRUE(store_.Open(path_).ok());
    ASSERT_TRUE(store_.SetInt("int", 42).ok());
    ASSERT_TRUE(store_.SetInt("min", std::numeric_limits<int>::min()).ok());
    ASSERT_TRUE(store_.SetFloat("float", 2.75f).ok());
    // So small that a store writing floats with a fixed number of decimals would hand back 0.
    ASSERT_TRUE(store_.SetFloat("tiny", 1e-30f).ok());
    ASSERT_TRUE(store_.SetString("string", "hello").ok());
    ASSERT_TRUE(store_.SetString("empty", "").ok());
    ASSERT_TRUE(store_.SetString("retyped", "was a string").ok());
    ASSERT_TRUE(store_.SetInt("retyped", 5).ok());  // a set replaces the value and its type

    // What each getter must answer for one key. The fallbacks -1 and "def" differ from the stored
    // values, so seeing one means the getter found no value of its own type. HasKey ignores the
    // type: "float" is present although GetInt falls back to -1.
    struct Row {
        const char* key;
        int asInt;             // GetInt(key, -1)
        float asFloat;         // GetFloat(key, -1)
        std::string asString;  // GetString(key, "def")
        bool has;
    };
    const Row rows[] = {
        {"int", 42, -1, "def", true},      {"min", std::numeric_limits<int>::min(), -1, "def", true},
        {"float", -1, 2.75f, "def", true},  // a float is not read as int, nor an int as float
        {"tiny", -1, 1e-30f, "def", true}, {"string", -1, -1, "hello", true},
        {"empty", -1, -1, "", true},       {"retyped", 5, -1, "def", true},
        {"absent", -1, -1, "def", false},
    };
    // Runs the same table on the live store and on the reopened one, so a type or value that is
    // right in memory but wrong in the file fails only in the second phase. The floats are
    // compared exactly on purpose, since no rounding is accepted.
    auto check = [&](const char* phase) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(phase) + " " + r.key);
            EXPECT_EQ(store_.GetInt(r.key, -1), r.asInt);
            EXPECT_EQ(store_.GetFloat(r.key, -1), r.asFloat);
            EXPECT_EQ(store_.GetString(r.key, "def"), r.asString);
            EXPECT_EQ(store_.HasKey(r.key), r.has);
        }
    };
    check("open");
    Reopen();
    check("reopened");
    EXPECT_EQ(store_.GetInt("absent"), 0);
    EXPECT_EQ(store_.GetString("absent"), "");
    // Absent keys and reads of the wrong type are ordinary answers, so none of the reads above may
    // log.
    EXPECT_EQ(log_.Count(LogLevel::Error) + log_.Count(LogLevel::Warning), 0);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll)
{
    ASSERT_TRUE(store_.Open(path_).ok());
    store_.SetInt("a", 1);
    store_.SetFloat("b", 2);
    store_.SetString("c", "3");
    EXPECT_TRUE(store_.DeleteKey("a").ok());
    // Deleting a key that was never stored is a success, so callers need not ask HasKey first.
    EXPECT_TRUE(store_.DeleteKey("never there").ok());
    EXPECT_FALSE(store_.HasKey("a"));
    EXPECT_EQ(store_.GetInt("a", 9), 9);
    // Without reopening, a delete that changed only the memory would pass.
    Reopen();
    EXPECT_FALSE(store_.HasKey("a"));
    EXPECT_TRUE(store_.HasKey("b"));
    EXPECT_TRUE(store_.DeleteAll().ok());
    EXPECT_FALSE(store_.HasKey("b"));
    EXPECT_FALSE(store_.HasKey("c"));
    Reopen();
    EXPECT_FALSE(store_.HasKey("c"));
    store_.SetInt("a", 4);  // the table is still usable after delete-all
    EXPECT_EQ(store_.GetInt("a"), 4);
}

// Absent keys are answered from the keys read at open; a value written after such a miss, in this run
// or before a reopen, must still be read back, also in a store holding more keys than are kept in memory.
TEST_F(SettingsStoreTest, AKeyWrittenAfterAMissIsReadBack)
{
    for (int stored : {1, 5000}) {
        SCOPED_TRACE(stored);
        // On the first pass the store was never opened and there is no file, and both calls then
        // do nothing. On the second they remove what the first pass stored.
        store_.Close();
        fs::remove(path_);
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
            // Builds the table by hand, in the layout the store expects, because one statement is
            // much quicker than thousands of sets. The recursion adds a row while i + 1 is below
            // the count: 5000 gives stored0 to stored4999, each holding its own number, and 1
            // gives stored0 alone. Rows of kind 1 are the ones GetInt reads back below.
            const std::string sql =
                "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
                std::to_string(stored) + ") INSERT INTO settings SELECT 'stored' || i, 1, i FROM n";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        ASSERT_TRUE(store_.Open(path_).ok());
        EXPECT_EQ(store_.GetInt("stored0", -1), 0);
        EXPECT_EQ(store_.GetInt("stored" + std::to_string(stored - 1), -1), stored - 1);
        EXPECT_EQ(store_.GetInt("later", -1), -1);
        EXPECT_FALSE(store_.HasKey("later"));
        ASSERT_TRUE(store_.SetInt("later", 7).ok());
        EXPECT_EQ(store_.GetInt("later", -1), 7);
        EXPECT_EQ(store_.GetString("text", "none"), "none");
        ASSERT_TRUE(store_.SetString("text", "kept").ok());
        Reopen();
        EXPECT_EQ(store_.GetInt("later", -1), 7);
        EXPECT_EQ(store_.GetString("text", "none"), "kept");
        EXPECT_EQ(store_.GetFloat("absent", 1.5f), 1.5f);
        // The key is deleted and then written again as a float, so neither the delete nor the
        // earlier int may stick to it.
        ASSERT_TRUE(store_.DeleteKey("later").ok());
        EXPECT_FALSE(store_.HasKey("later"));
        ASSERT_TRUE(store_.SetFloat("later", 2.5f).ok());
        EXPECT_EQ(store_.GetFloat("later"), 2.5f);
    }
    // The values in memory are trimmed past a few thousand keys; a key written in the run is then read
    // from the file again, not taken for absent.
    store_.Close();
    fs::remove(path_);
    ASSERT_TRUE(store_.Open(path_).ok());
    ASSERT_TRUE(store_.SetInt("written", 3).ok());
    // Each delete names a new key that has no row. They are there to push the keys in memory past
    // the trimming limit, while "written" stays the only row in the file.
    for (int i = 0; i < 4200; ++i) store_.DeleteKey("gone" + std::to_string(i));
    EXPECT_EQ(store_.GetInt("written", -1), 3);
}

TEST_F(SettingsStoreTest, KeysWithAnyCharactersRoundTrip)
{
    // The length passed for "a\0b" matters, since without it the string would end at the zero
    // byte. Plain "a" is in the list too: if the store cut keys at a zero byte, the later write
    // would overwrite the value of "a". All keys are written before one is read, so such a clash
    // shows up.
    const std::string keys[] = {
        "with space", "{braces}",     "quote\"d", "it's", "'; DROP TABLE x;--",   "'; DROP TABLE settings;--",
        "100%_like?", "ünïcødé ✓ 車", "",         "a",    std::string("a\0b", 3), "line\nbreak",
    };
    ASSERT_TRUE(store_.Open(path_).ok());
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        ASSERT_TRUE(store_.SetString(keys[i], "value of " + keys[i]).ok()) << i;
        // A set replaces the value whatever its type, so the int needs a key of its own beside the
        // string.
        ASSERT_TRUE(store_.SetInt(keys[i] + "#", static_cast<int>(i)).ok()) << i;
    }
    Reopen();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(store_.GetString(keys[i]), "value of " + keys[i]) << i;
        EXPECT_EQ(store_.GetInt(keys[i] + "#", -1), static_cast<int>(i)) << i;
    }
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(SettingsStoreTest, WriteSurvivesTheProcessBeingKilledRightAfter)
{
    ASSERT_TRUE(store_.Open(path_).ok());
    ASSERT_TRUE(store_.SetInt("before", 1).ok());
    // An open SQLite connection must not be carried across a fork, and the child's store needs the
    // lock that this one would still hold.
    store_.Close();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child ends only through _exit or the signal. Returning would run the fixture's
    // destructor, which deletes the folder the parent still needs. The exit codes tell which step
    // failed: 2 for the open, 3 for a write, 4 if the signal did not end it.
    if (child == 0) {
        SettingsStore store;
        if (!store.Open(path_).ok()) _exit(2);
        if (!store.SetString("name", "Ada").ok()) _exit(3);
        if (!store.SetInt("coins", 1234).ok()) _exit(3);
        kill(getpid(), SIGKILL);  // no close, no checkpoint, no destructors
        _exit(4);
    }
    int status = 0;
    // The child must be gone before the parent opens the store, or its locks could still be in the
    // way.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // The child's writes live only in the write-ahead log it left behind.
    EXPECT_GT(fs::file_size(path_ + "-wal"), 0u);

    ASSERT_TRUE(store_.Open(path_).ok());
    EXPECT_EQ(store_.GetInt("coins"), 1234);
    EXPECT_EQ(store_.GetString("name"), "Ada");
    EXPECT_EQ(store_.GetInt("before"), 1);
}

TEST_F(SettingsStoreTest, DamagedStoreIsMovedAsideAndAFreshOneStarted)
{
    // One way to break a store. The function gets the path and must leave the broken file there,
    // closed. An assertion inside it returns from that function only.
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& path) {
             std::ofstream out(path, std::ios::binary | std::ios::trunc);
             // The bytes begin 11, 48, 85, which is not how an SQLite header starts, so the file
             // is no database from its first byte.
             for (int i = 0; i < 3000; ++i) out.put(static_cast<char>((i * 37 + 11) % 251));
         }},
        {"truncated in the middle",
         [](const std::string& path) {
             SettingsStore real;
             ASSERT_TRUE(real.Open(path).ok());
             for (int i = 0; i < 300; ++i) real.SetString("key" + std::to_string(i), std::string(200, 'v'));
             // Closing the last connection moves the rows from the write-ahead log into the main
             // file; before that, its size would not show them.
             real.Close();
             const auto size = fs::file_size(path);
             // More than 16 pages of 4096 bytes means more than 65536 in all, so the half that is
             // kept exceeds 32768 bytes. The header survives and the loss lies among the data
             // pages, unlike in the garbage case.
             ASSERT_GT(size, 16u * 4096u);
             fs::resize_file(path, size / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_.Close();
        log_.Clear();
        // Copies from the previous case would break the check for exactly one further down.
        for (const auto& old : DamagedFiles()) fs::remove(old);
        fs::remove(path_);
        c.damage(path_);
        // Has to be read before Open, which moves the file away and puts a new one at the same
        // path.
        const std::string damagedBytes = ReadAll(path_);

        ASSERT_TRUE(store_.Open(path_).ok());
        EXPECT_FALSE(store_.HasKey("key1"));  // fresh and empty
        ASSERT_TRUE(store_.SetInt("fresh", 7).ok());
        EXPECT_EQ(store_.GetInt("fresh"), 7);

        const auto aside = DamagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadAll(aside[0]), damagedBytes);  // moved, not deleted or rewritten
        EXPECT_TRUE(log_.Contains("Settings store damaged", LogLevel::Error));
        EXPECT_TRUE(log_.Contains(path_, LogLevel::Error));
        EXPECT_TRUE(log_.Contains(aside[0].string(), LogLevel::Error));
    }

    // Damage twice within the same second: the second copy gets its own name.
    store_.Close();
    std::ofstream(path_, std::ios::trunc) << "not a database, definitely not a database, no.........";
    ASSERT_TRUE(store_.Open(path_).ok());
    // The copy from the last case of the loop was not removed, so the new one makes two.
    EXPECT_EQ(DamagedFiles().size(), 2u);
}

TEST_F(SettingsStoreTest, DamageMetAfterOpenAnswersDefaults)
{
    // Big enough that the connection's page cache cannot hold it all after the open-time check.
    ASSERT_TRUE(store_.Open(path_).ok());
    // 1200 values of 3000 bytes come to about 3.6 million bytes.
    const int keys = 1200;
    for (int i = 0; i < keys; ++i) store_.SetString("key" + std::to_string(i), std::string(3000, 'v'));
    Reopen();
    {
        // Both in and out are needed: out alone would empty the file on opening. The store stays
        // open meanwhile, which is the point of this test.
        std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
        // The first 8192 bytes stay as they are and the length does not change, so the damage
        // shows only when a read reaches a later page.
        file.seekp(8192);
        const std::string junk(fs::file_size(path_) - 8192, '\xff');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    int defaults = 0;
    for (int i = 0; i < keys; ++i)
        if (store_.GetString("key" + std::to_string(i), "def") == "def") ++defaults;
    // Pages still in the connection's cache may answer with the true value, so the number of
    // defaults is not fixed; one is enough to show that damage was met.
    EXPECT_GT(defaults, 0);
    EXPECT_TRUE(log_.Contains("Settings store damaged", LogLevel::Error));
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);  // reads report damage once
}

TEST_F(SettingsStoreTest, UseWhileNotOpenWarnsOnceAndAnswersDefaults)
{
    EXPECT_FALSE(store_.IsOpen());
    EXPECT_EQ(store_.GetInt("k", 5), 5);
    EXPECT_EQ(store_.GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store_.GetString("k", "d"), "d");
    EXPECT_FALSE(store_.SetInt("k", 1).ok());
    EXPECT_FALSE(store_.HasKey("k"));
    EXPECT_FALSE(store_.DeleteAll().ok());
    // Six reads and changes met the closed store, yet together they may log only one warning.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains("not open", LogLevel::Warning));

    // A folder that does not exist is a plain failure, not damage.
    SettingsStore other;
    // SQLite creates a missing file but not a missing folder, so this open cannot succeed.
    EXPECT_FALSE(other.Open((dir_ / "no such folder" / "s.db").string()).ok());
    EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(SettingsStoreTest, CurrentStoreIsClearedWhenItGoesAway)
{
    {
        // Nobody resets the current store before the scope ends, so the store's own destructor has
        // to; otherwise Current would return a pointer to a dead object.
        SettingsStore installed;
        SettingsStore::SetCurrent(&installed);
        EXPECT_EQ(SettingsStore::Current(), &installed);
    }
    EXPECT_EQ(SettingsStore::Current(), nullptr);
}

// Root passes every permission check, so the read-only folder is the hook; the folder in the
// store's place is real.
TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsStillReadAndSaysSoOnce)
{
    ASSERT_TRUE(store_.Open(path_).ok());
    ASSERT_TRUE(store_.SetInt("launches", 3).ok());
    store_.Close();
    struct Case {
        const char* name;
        bool readOnlyFolder;
        int storedLaunches;  // what the returning run reads
    };
    const Case cases[] = {{"read-only folder", true, 3}, {"folder in the store's place", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        const std::string path = c.readOnlyFolder ? path_ : (dir_ / "folder.db").string();
        if (!c.readOnlyFolder) fs::create_directories(path);
        // This switch is static and would reach the stores of later tests. It is turned off
        // straight after Open, before the assertion that may leave the test.
        SettingsStore::SetRefuseWritesForTesting(c.readOnlyFolder);
        Status opened = store_.Open(path);
        SettingsStore::SetRefuseWritesForTesting(false);
        ASSERT_TRUE(opened.ok()) << opened.error;
        EXPECT_TRUE(store_.IsReadOnly());
        EXPECT_EQ(store_.GetInt("launches", 0), c.storedLaunches);
        store_.SetInt("launches", 9);
        store_.SetInt("other", 1);
        store_.DeleteKey("other");
        EXPECT_EQ(store_.GetInt("launches", 0), 9);  // the run sees its own changes
        EXPECT_FALSE(store_.HasKey("other"));
        // The open and the three changes after it share one warning.
        EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log_.Contains("changes will not be kept", LogLevel::Warning));
        EXPECT_EQ(log_.Count(LogLevel::Error), 0);
        store_.Close();
    }
    Reopen();
    EXPECT_EQ(store_.GetInt("launches", 0), 3);  // nothing of the read-only runs was written
}

TEST_F(SettingsStoreTest, WritesARefusingStoreKeepsAreReadBackSaidOnceAndWrittenLater)
{
    // Two ways the file refuses a write: the disk is full, or another process holds the database.
    struct Case {
        const char* name;
        bool lockedByOther;
    };
    // Each pass starts from an empty folder, and the log is cleared after the open, so the counts
    // cover only what follows.
    for (const Case c : {Case{"full disk", false}, Case{"locked by another process", true}}) {
        SCOPED_TRACE(c.name);
        store_.Close();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_TRUE(store_.Open(path_).ok());
        log_.Clear();
        ASSERT_TRUE(store_.SetInt("level", 2).ok());
        ASSERT_TRUE(store_.SetInt("coins", 100).ok());

        sqlite3* other = nullptr;
        if (c.lockedByOther) {
            ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. Others
            // can still read the database but not write to it until the COMMIT below.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            store_.LimitPagesForTesting(1);
        }
        const std::string big(6000, 'x');  // needs new pages
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(store_.SetString("note" + std::to_string(i), big).ok());
        // Replacing a stored int needs hardly any room, but it must report failure too while the
        // file refuses writes.
        EXPECT_FALSE(store_.SetInt("coins", 250).ok());
        store_.DeleteKey("level");
        // The run goes on with its own values, and is told once.
        EXPECT_EQ(store_.GetInt("coins"), 250);
        EXPECT_FALSE(store_.HasKey("level"));
        EXPECT_EQ(store_.GetString("note7"), big);
        EXPECT_TRUE(store_.HasUnsavedChanges());
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log_.Contains("progress is not being saved", LogLevel::Error));

        // What was stored before the failure is still in the file.
        {
            // In the locked case the connection holding the lock does the reading; otherwise one
            // is opened and closed just for this. The file must still say 100 while store_ answers
            // 250, which shows that the refused changes live in memory only.
            sqlite3* reader = other;
            if (!reader) {
                ASSERT_EQ(sqlite3_open(path_.c_str(), &reader), SQLITE_OK);
            }
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(reader, "SELECT value FROM settings WHERE key = 'coins'", -1, &stmt, nullptr);
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int(stmt, 0), 100);
            sqlite3_finalize(stmt);
            if (!other) sqlite3_close(reader);
        }

        // Once the store takes writes again, the kept changes land together.
        if (other) {
            // Ends the transaction and frees the write lock; Save below would still be refused
            // without it.
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        } else {
            store_.LimitPagesForTesting(0);
        }
        EXPECT_TRUE(store_.Save().ok());
        EXPECT_FALSE(store_.HasUnsavedChanges());
        Reopen();
        EXPECT_EQ(store_.GetInt("coins"), 250);
        EXPECT_FALSE(store_.HasKey("level"));
        EXPECT_EQ(store_.GetString("note19"), big);
    }
}

TEST_F(SettingsStoreTest, ChangesKeptAtCloseAreWrittenThenOrReportedLost)
{
    Reopen();
    ASSERT_TRUE(store_.SetInt("coins", 100).ok());
    store_.LimitPagesForTesting(1);
    store_.SetString("note", std::string(6000, 'x'));
    store_.SetInt("coins", 300);
    // Lifted before Close, so that Close finds the note and the new coins value waiting and a file
    // that accepts them.
    store_.LimitPagesForTesting(0);
    store_.Close();  // the last chance to write them succeeds
    ASSERT_TRUE(store_.Open(path_).ok());
    EXPECT_EQ(store_.GetInt("coins"), 300);

    // This time the limit stays on through Close, so "note2" has no way into the file and its loss
    // must be reported.
    store_.LimitPagesForTesting(1);
    store_.SetString("note2", std::string(6000, 'y'));
    log_.Clear();
    store_.Close();
    EXPECT_TRUE(log_.Contains("are lost", LogLevel::Error));
    Reopen();
    EXPECT_EQ(store_.GetInt("coins"), 300);  // nothing stored before is lost
    EXPECT_FALSE(store_.HasKey("note2"));
}

TEST_F(SettingsStoreTest, ASecondStoreOnTheSameFileRunsReadOnly)
{
    Reopen();
    ASSERT_TRUE(store_.SetInt("coins", 100).ok());
    SettingsStore second;
    log_.Clear();
    ASSERT_TRUE(second.Open(path_).ok());
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_TRUE(log_.Contains("another game process", LogLevel::Warning));
    EXPECT_EQ(second.GetInt("coins"), 100);
    second.SetInt("coins", 5);  // kept for its own run only
    // The holder can still write after the second store changed its own copy. The file goes from
    // 100 to 180, and the 5 must not reach it, not even when the second store closes.
    ASSERT_TRUE(store_.SetInt("coins", 180).ok());
    second.Close();
    Reopen();
    EXPECT_EQ(store_.GetInt("coins"), 180);

    // The lock goes with the store that held it.
    store_.Close();
    ASSERT_TRUE(second.Open(path_).ok());
    EXPECT_FALSE(second.IsReadOnly());
}

TEST_F(SettingsStoreTest, AnEmptyFileIsDamageButANewStoreIsNot)
{
    // A store just made, and one whose process was killed right after opening it, are not empty.
    store_.Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore fresh;
        // The exit code carries the result of Open to the parent.
        _exit(fresh.Open(path_).ok() ? 0 : 1);  // no Close: as if killed
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    log_.Clear();
    ASSERT_TRUE(store_.Open(path_).ok());
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_TRUE(DamagedFiles().empty());

    store_.Close();
    // A write-ahead log left beside the file could hold pages of the old store, and the file has
    // to be empty on its own. Removing one that is already gone is no error.
    fs::remove(path_ + "-wal");
    std::ofstream(path_, std::ios::trunc).close();
    ASSERT_TRUE(store_.Open(path_).ok());
    EXPECT_TRUE(log_.Contains("the file is empty", LogLevel::Error));
    EXPECT_EQ(DamagedFiles().size(), 1u);
    EXPECT_TRUE(store_.SetInt("coins", 1).ok());
}

}  // namespace
