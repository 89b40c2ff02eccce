// Cost of one durable settings write through the store against the same upsert done straight on SQLite
// (same schema, same pragmas, same keys), measured in the same run so the ratio is what counts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// Times single integer upserts into a fresh database file, once through engine::SettingsStore and
// once through a prepared SQLite statement. Both benchmarks build their own temporary directory,
// open the database, make the key list and only then enter the timed loop, so set-up cost stays
// out of the figures. They cycle through the same 64 keys, so the table stops growing after the
// first 64 writes and later ones replace existing rows.
constexpr int kKeyCount = 64;

std::vector<std::string> RotatingKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < kKeyCount; ++i) keys.push_back("settings/key " + std::to_string(i));
    return keys;
}

class BenchDir {
public:
    // The process id and the name keep concurrent runs and the two benchmarks apart; clearing the
    // path first drops anything left under a reused id.
    explicit BenchDir(const char* name)
        : path_(fs::temp_directory_path() / ("engine-bench-" + std::to_string(getpid()) + "-" + name))
    {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchDir()
    {
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File() const { return (path_ / "settings.db").string(); }

private:
    fs::path path_;
};

void SettingsSetIntEngine(benchmark::State& state)
{
    // Declared before the store so that it is destroyed after it, and the directory goes only once
    // the store is gone.
    BenchDir dir("engine");
    engine::SettingsStore store;
    if (!store.Open(dir.File()).ok()) {
        state.SkipWithError("cannot open the settings store");
        return;
    }
    const auto keys = RotatingKeys();
    int i = 0;
    for (auto _ : state) {
        // The index wraps while the value keeps rising: write 64 goes back to key 0 with value 64,
        // so a repeated key gets a new value.
        benchmark::DoNotOptimize(store.SetInt(keys[static_cast<std::size_t>(i % kKeyCount)], i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void SettingsSetIntBaseline(benchmark::State& state)
{
    BenchDir dir("baseline");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dir.File().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    const auto keys = RotatingKeys();
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[static_cast<std::size_t>(i % kKeyCount)];
        // SQLITE_STATIC makes SQLite use the key's bytes without copying them, which holds because
        // keys outlives every step and is not changed.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 1);
        sqlite3_bind_int64(upsert, 3, i);
        // No transaction is opened around the loop, so each step commits on its own.
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
        // A stepped statement must be reset before its parameters can be bound again.
        sqlite3_reset(upsert);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(SettingsSetIntEngine)->Name("BM_SettingsSetInt/Engine");
BENCHMARK(SettingsSetIntBaseline)->Name("BM_SettingsSetInt/Baseline");
