#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The persistent key-value settings store: integers, floats and strings by key, in an SQLite database file.
///
/// - Durability: every Set/Delete is written to the database (WAL journal, synchronous=NORMAL) before it
///   returns, so it survives the process being killed right after; a power loss may lose the last writes.
/// - Types are strict: a key holds one typed value, and a get of another type answers the default
///   (an int key read with GetFloat answers the float default, not the converted number).
/// - Keys may hold any bytes (spaces, quotes, braces, unicode); they are bound as parameters, never spliced
///   into SQL.
/// - Damage: a file that is not a database, fails a quick check, or cannot take the schema is moved aside
///   to "<path>.damaged-<unix time>[-n]" (with its -wal/-shm) and a fresh store is started, with an error
///   line naming both paths. Damage met later is logged and answered with defaults.
/// - Not writable: a store that cannot be opened for writing (a read-only file or folder) is opened
///   read-only, with one warning that changes will not be kept; stored values are read, and changes
///   are kept in memory for the run but not written (their Set/Delete answers a failure). A folder in
///   the store's place is reported the same way and replaced by a store in memory.
/// - Lost data: an empty file (a new store writes its first page at once) counts as damaged.
/// - Failed writes (a full disk, another process holding the database locked): the value is kept for
///   the run and answered by reads, one error line says progress is not being saved, and the kept
///   changes are written again, in one transaction, by a later write once a couple of seconds have
///   passed, by RetryWhenDue, Save or Close. Writes never wait on another process's lock.
/// - One writer per store: a second store opened on a path another one holds (another game process on
///   the same data folder) opens read-only, as when the file is not writable.
/// - Misuse: calls while not open log one warning and answer defaults.
/// - Threads: main thread only (the connection and the read cache are not guarded).
class SettingsStore {
public:
    SettingsStore() = default;
    /// Closes the store; clears Current() when it points here.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Opens (creating the file when absent) the store at `path`; its folder must exist. A damaged file is
    /// moved aside and a fresh store opened. Fails when no usable store can be opened. Closes a previous one.
    Status Open(const std::string& path);
    /// Closes the store; further calls answer defaults until the next Open. Safe when not open.
    void Close();
    /// True between a successful Open and Close.
    bool IsOpen() const;
    /// True when changes are not written to the file (opened read-only, or kept in memory).
    bool IsReadOnly() const { return readOnly_ || inMemory_; }
    /// Test hook: makes Open treat the file as not writable, as a read-only folder does. Root passes
    /// every permission check, so tests cannot make such a folder otherwise.
    static void SetRefuseWritesForTesting(bool refuse);
    /// Test hook: caps the database at `pages` pages (0 lifts the cap), so writes that need more space
    /// fail as on a full disk.
    void LimitPagesForTesting(int pages);
    /// The path given to the last successful Open.
    const std::string& Path() const;

    /// The int stored at `key`, or `def` when absent, of another type, or unreadable.
    int GetInt(std::string_view key, int def = 0);
    /// The float stored at `key`, or `def` when absent, of another type, or unreadable.
    float GetFloat(std::string_view key, float def = 0);
    /// The string stored at `key`, or `def` when absent, of another type, or unreadable.
    std::string GetString(std::string_view key, std::string def = "");

    /// Stores an int at `key` (replacing any value of any type); durable when it returns Ok.
    Status SetInt(std::string_view key, int value);
    /// Stores a float at `key` (replacing any value of any type); durable when it returns Ok.
    Status SetFloat(std::string_view key, float value);
    /// Stores a string at `key` (replacing any value of any type); durable when it returns Ok.
    Status SetString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key);
    /// Removes `key`; removing an absent key is Ok.
    Status DeleteKey(std::string_view key);
    /// Removes every key.
    Status DeleteAll();
    /// Writes the changes kept after failed writes now; Ok when nothing is kept. Every write that
    /// returned Ok is already durable.
    Status Save();
    /// Writes the kept changes now (as Save); fails, keeping them, when the store still refuses.
    Status Flush();
    /// Writes the kept changes when the retry delay after the last failure has passed; cheap otherwise.
    void RetryWhenDue();
    /// True while changes of this run are kept in memory only, waiting to be written.
    bool HasUnsavedChanges() const;

    /// The store the engine runtime installed, or null. Not owned.
    static SettingsStore* Current();
    /// Installs the store answered by Current(); pass null to clear. The caller keeps ownership.
    static void SetCurrent(SettingsStore* store);
    /// Moves whenever a read of any store may answer differently than before: a write or delete
    /// (refused or not), an open, a close, a failed read, another store installed. What a reader
    /// derived from reads holds while this stays the same.
    static std::uint64_t Revision();

private:
    enum class ValueKind : int { Int = 1, Float = 2, String = 3 };
    // monostate marks a key known to be absent.
    using CachedValue = std::variant<std::monostate, std::int64_t, double, std::string>;
    // Reads come by the thousand per screen (every field of every game-data record), so the cache is
    // hashed and looked up by the caller's view without building a key.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    enum class Mode { ReadWrite, ReadOnly, Immutable, Memory };
    Status OpenFile(const std::string& path, bool& damaged, Mode mode = Mode::ReadWrite);
    Status OpenFallback(const std::string& path, const std::string& why);
    Status MoveAside(const std::string& path, std::string& movedTo);
    void CloseConnection();
    bool Usable(const char* operation, std::string_view key);
    const CachedValue* Lookup(std::string_view key);
    Status Write(std::string_view key, ValueKind kind, const CachedValue& value);
    void Remember(std::string_view key, CachedValue value);
    void NoteKey(std::string_view key);
    void LoadKeys();
    void ReportReadFailure(int rc, std::string_view key);
    Status Keep(int rc, const char* operation, std::string_view key, const CachedValue& value);
    static int BindValue(sqlite3_stmt* stmt, ValueKind kind, const CachedValue& value);
    bool TakeLock(const std::string& path);
    static bool IsEmptyLeftover(const std::string& path);

    static SettingsStore* current_;
    static std::uint64_t revision_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* deleteAllStmt_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, CachedValue, KeyHash, std::equal_to<>> cache_;
    // While this store is the only writer, every key the file may hold (read at open, added by
    // writes): a key outside it is absent without asking the database.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> storedKeys_;
    bool keysKnown_ = false;
    bool warnedNotOpen_ = false;
    bool readOnly_ = false;      // changes live in cache_ only
    bool inMemory_ = false;      // the database is in memory: nothing is kept after the run
    bool clearedInRun_ = false;  // read-only: DeleteAll hid every stored value for the run
    bool reportedReadDamage_ = false;
    // Changes the file refused, in key order (monostate: deleted), and a refused DeleteAll before them.
    std::map<std::string, CachedValue, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    bool savingStopped_ = false;  // the not-saving line was given
    std::chrono::steady_clock::time_point retryAt_{};
    int lockFd_ = -1;  // holds the advisory lock on "<path>.lock" while open for writing
};

}  // namespace engine
