/*
 * Keeps typed key/value settings in an SQLite file and answers reads from memory wherever it can.
 * Open locks the path, checks the file and falls back to a read-only or in-memory store when it
 * cannot write. A read looks at kept changes, then the cache, then the set of known keys, then the
 * database. A write goes straight to the database; if that fails it joins pending_, and while
 * anything is pending later writes queue there too, until Flush commits them together. Close
 * flushes what is left before it drops the connection and then the lock.
 */
#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

SettingsStore* SettingsStore::current_ = nullptr;
std::uint64_t SettingsStore::revision_ = 0;

// One counter serves every store. Equal readings mean no open, close, write, delete or change of
// current store happened in between; a higher reading does not prove a value changed, since
// refused writes and failed reads also move it.
std::uint64_t SettingsStore::Revision()
{
    return revision_;
}

namespace {

// Read only while Open runs, so changing it leaves an already opened store as it is.
bool gRefuseWritesForTesting = false;

bool IsNotWritable(int rc)
{
    // Extended result codes keep the basic code in their low byte. SQLITE_IOERR_WRITE is 778, and
    // 778 & 0xff gives 10, which is SQLITE_IOERR.
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH || primary == SQLITE_IOERR;
}

// A path as an SQLite URI, for opening with parameters.
std::string FileUri(const std::string& path, const char* query)
{
    // Percent signs, question marks and hashes have meaning inside a URI, so they are escaped to
    // stay part of the file name. With the query "immutable=1", the path a%b?.db becomes
    // file:a%25b%3f.db?immutable=1.
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

namespace fs = std::filesystem;

// Settings are a few hundred keys at most; the bound only guards against a caller probing endless distinct keys.
constexpr std::size_t kCacheLimit = 4096;
// Another process holding the database locked must not stall a frame: a write that meets the lock is
// kept and retried later instead of waiting.
constexpr int kBusyTimeoutMs = 0;
// How long after a failed write the kept changes are tried again (checked at the next write).
constexpr auto kRetryAfter = std::chrono::seconds(2);

// The value column has no declared type, so SQLite stores integers, floats and text just as they
// were bound; kind records which of them a reader should expect.
constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT kind, value FROM settings WHERE key = ?1";
constexpr const char* kKeysSql = "SELECT key FROM settings";
// The conflict branch replaces kind together with value, so a key may change type, for instance
// from int to string, without being deleted first.
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM settings";

// Separates a file whose content is broken, which Open moves aside, from one that merely cannot be
// written or is busy, which must stay where it is.
bool IsDamage(int rc)
{
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// sqlite3_bind_text reads a null pointer as SQL NULL, so an empty view must still point somewhere.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text)
{
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must outlive the
    // step and the binding must be dropped afterwards, which StatementUse does.
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves a statement ready for its next use however the step ended; bindings point at caller memory, so they
// are dropped as well.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // The reset also ends the implicit transaction of a statement that ran outside BEGIN. A select
    // left on its row would hold its read snapshot open, so the scope should end as soon as the
    // columns are copied out.
    ~StatementUse()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// Built by appending: prefixing a one-character literal to a temporary string trips a false -Wrestrict
// in GCC 12 at -O3.
std::string Quoted(std::string_view key, const char* before = "")
{
    std::string quoted(before);
    quoted += '\'';
    quoted += key;
    quoted += '\'';
    return quoted;
}

// A missing or unreadable file counts as size 0, so callers that must tell missing from empty need
// a check of their own.
std::uintmax_t FileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

}  // namespace

// A missing file gives false and takes the normal path of creating a new store. An empty file
// beside a WAL that has content also gives false, so that SQLite can open it and recover the pages
// from the log.
bool SettingsStore::IsEmptyLeftover(const std::string& path)
{
    // Opening creates the file empty and writes the schema at once, so a store left empty has lost
    // its pages; only a write-ahead log beside it may still hold them.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || FileSize(path) != 0) return false;
    return FileSize(path + "-wal") == 0;
}

bool SettingsStore::TakeLock(const std::string& path)
{
    const std::string lockPath = path + ".lock";
    // The .lock file stays on disk after use; what counts is the flock on the open descriptor. The
    // kernel drops it when the process ends, so a crash leaves no stale lock, and O_CLOEXEC keeps
    // programs started by the game from inheriting it.
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) return true;  // a folder that takes no lock file takes no writes either; Open reports that
    // LOCK_NB makes a held lock fail at once rather than wait. The lock belongs to this one open
    // call, so a second store object on the same path is refused even within one process.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(lockFd_);
    lockFd_ = -1;
    return false;
}

SettingsStore::~SettingsStore()
{
    ++revision_;
    Close();
    // Another store may have been made current meanwhile, and its registration must survive this
    // one's end.
    if (current_ == this) current_ = nullptr;
}

SettingsStore* SettingsStore::Current()
{
    return current_;
}
// Stores a plain pointer without taking ownership. The revision moves because readers going
// through Current() may now see different values.
void SettingsStore::SetCurrent(SettingsStore* store)
{
    ++revision_;
    current_ = store;
}
// Also true for the read-only and in-memory fallbacks, so it does not tell whether changes will
// reach the file.
bool SettingsStore::IsOpen() const
{
    return db_ != nullptr;
}
// Empty while closed. In the in-memory fallback it still names the file that was asked for.
const std::string& SettingsStore::Path() const
{
    return path_;
}

void SettingsStore::SetRefuseWritesForTesting(bool refuse)
{
    gRefuseWritesForTesting = refuse;
}

void SettingsStore::LimitPagesForTesting(int pages)
{
    if (!db_) return;
    // The limit belongs to the connection and is gone after a reopen. Zero or a negative count
    // sets the large ceiling instead.
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : 1073741823);
    sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

// Ok means the store can be used, though perhaps only through a fallback. Damaged files are
// renamed and replaced by a new store; files that are intact but not writable are left alone and
// read. An error is returned when moving a damaged file fails or when no connection could be made.
Status SettingsStore::Open(const std::string& path)
{
    ++revision_;
    // Flushes and releases any store opened earlier through this object, including its lock,
    // before the new path is locked.
    Close();
    std::error_code ec;
    if (fs::is_directory(path, ec)) return OpenFallback(path, "it is not a file");
    // Two game processes writing one store would each keep their own cached values and overwrite the
    // other's; the second one reads the store and keeps its changes to itself.
    if (!gRefuseWritesForTesting && !TakeLock(path)) return OpenFallback(path, "another game process is using it");
    bool damaged = IsEmptyLeftover(path);
    // An empty leftover must not reach OpenFile, which would write a new schema into it and hide
    // the loss. It is treated like a damaged file and moved aside below.
    Status opened = damaged                   ? Status::Fail("the file is empty")
                    : gRefuseWritesForTesting ? Status::Fail("attempt to write a readonly database")
                                              : OpenFile(path, damaged);
    // A store that is there but cannot be written is still read, so a returning player keeps their values.
    if (!opened.ok() && !damaged && fs::is_regular_file(path, ec)) return OpenFallback(path, opened.error);
    if (!opened.ok() && damaged) {
        std::string movedTo;
        Status moved = MoveAside(path, movedTo);
        if (!moved.ok()) {
            Log::Error("Settings store damaged at " + path + " (" + opened.error +
                       ") and could not be moved aside: " + moved.error);
            return moved;
        }
        Log::Error("Settings store damaged (" + opened.error + "): moved " + path + " to " + movedTo +
                   "; starting a fresh store");
        // The damaged file has been renamed by now, so this creates a new one under the old name,
        // still under the lock taken above.
        opened = OpenFile(path, damaged);
    }
    if (!opened.ok()) {
        Log::Error("Settings store could not be opened at " + path + ": " + opened.error);
        return opened;
    }
    path_ = path;
    warnedNotOpen_ = false;
    reportedReadDamage_ = false;
    return Status::Ok();
}

// Tries three modes in order: read-only, immutable, then an empty memory database. The caller's
// reason is what gets logged or returned, not the errors of the attempts made here.
Status SettingsStore::OpenFallback(const std::string& path, const std::string& why)
{
    bool damaged = false;
    Status opened = Status::Fail(why);
    if (!fs::is_directory(path)) {
        opened = OpenFile(path, damaged, Mode::ReadOnly);
        // Without write access to the folder the WAL's shared-memory file cannot be made; an
        // immutable open reads the database file alone.
        if (!opened.ok()) opened = OpenFile(path, damaged, Mode::Immutable);
        if (opened.ok()) {
            // From here on writes and deletes change only the cache. The write statements were not
            // prepared in this mode, so each path that would use them has to test this flag first.
            readOnly_ = true;
            path_ = path;
            Log::Warning("Settings store at " + path + " cannot be written (" + why +
                         "); stored values are read, changes will not be kept");
            return Status::Ok();
        }
    }
    opened = OpenFile(":memory:", damaged, Mode::Memory);
    if (!opened.ok()) {
        Log::Error("Settings store could not be opened at " + path + ": " + why);
        return Status::Fail(why);
    }
    // readOnly_ stays false, so writes run through the ordinary statements into the memory
    // database and last until Close.
    inMemory_ = true;
    path_ = path;
    Log::Warning("Settings store at " + path + " cannot be used (" + why +
                 "); stored values cannot be read, changes will not be kept");
    return Status::Ok();
}

// On success db_ and the statements needed for the mode are ready; on failure the connection is
// closed again and the lock is left as it was. The damaged flag tells Open whether the file should
// be moved aside, and it is reset at the start of each attempt.
Status SettingsStore::OpenFile(const std::string& path, bool& damaged, Mode mode)
{
    damaged = false;
    auto fail = [&](int rc, const std::string& what, bool schemaStep, const std::string& detail = {}) {
        // The text has to be copied before CloseConnection, because sqlite3_errmsg returns memory
        // owned by the connection.
        std::string message = what + ": " + (!detail.empty() ? detail : db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // In a schema step a plain SQLITE_ERROR also means an unusable file. If a settings table
        // exists without a kind column, for example, CREATE TABLE IF NOT EXISTS passes but
        // preparing the select fails, and the file is moved aside.
        damaged = IsDamage(rc) || (schemaStep && (rc & 0xff) == SQLITE_ERROR);
        CloseConnection();
        return Status::Fail(message);
    };
    // Runs a pragma and keeps the first column of its first row; the error text is taken before finalizing.
    auto pragma = [&](const char* sql, std::string& firstRow, std::string& error) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        bool first = true;
        // A row sets rc back to SQLITE_OK to keep stepping, so the loop ends with SQLITE_DONE on
        // success and an error code otherwise; callers therefore compare with SQLITE_DONE. If the
        // prepare failed, the loop is skipped and finalizing the null statement does nothing.
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (first) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                firstRow = text ? reinterpret_cast<const char*>(text) : "";
                first = false;
            }
            rc = SQLITE_OK;
        }
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return rc;
    };

    // Main thread only, so the connection needs no mutex of its own.
    const bool readOnly = mode == Mode::ReadOnly || mode == Mode::Immutable;
    const std::string name = mode == Mode::Immutable ? FileUri(path, "immutable=1") : path;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      (mode == Mode::Immutable ? SQLITE_OPEN_URI : 0) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open", false);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // The quick check reads every page, so it also catches a file cut short; the first problem is enough to tell.
    std::string verdict, error;
    rc = pragma("PRAGMA quick_check(1)", verdict, error);
    if (rc != SQLITE_DONE) return fail(rc, "quick check", false, error);
    if (verdict != "ok") {
        CloseConnection();
        damaged = true;
        return Status::Fail("quick check: " + verdict);
    }

    // Only the select is needed for reading. The remaining steps would write to the file, so this
    // mode returns before them, and its known-key set stays unused.
    if (readOnly) {
        rc = sqlite3_prepare_v3(db_, kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &selectStmt_, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare statements", false);
        return Status::Ok();
    }

    std::string journal;
    rc = pragma(mode == Mode::Memory ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL", journal, error);
    if (rc != SQLITE_DONE) return fail(rc, "journal mode", false, error);
    // SQLite may quietly open a file read-only although write access was requested. Catching it
    // here sends Open to the fallback rather than letting the first write fail.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "open", false, "the file is read-only");
    if (mode == Mode::ReadWrite && journal != "wal")
        Log::Warning("Settings store at " + path + " runs in journal mode '" + journal + "', not WAL");

    // NORMAL in WAL mode: a commit reaches the OS before returning (survives a killed process) without an fsync.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous mode", false);
    rc = sqlite3_exec(db_, kSchemaSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create schema", !IsNotWritable(rc));
    if (mode == Mode::ReadWrite && FileSize(path) == 0) {
        // A new store: its first page goes to the file itself, so an empty file always means lost data.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Statement statements[] = {
        {&selectStmt_, kSelectSql},
        {&upsertStmt_, kUpsertSql},
        {&deleteStmt_, kDeleteSql},
        {&deleteAllStmt_, kDeleteAllSql},
    };
    for (const Statement& s : statements) {
        // The persistent flag tells SQLite that these statements live as long as the connection.
        // If a later one fails, fail() finalizes those already prepared.
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare statements", true);
    }
    // Another process may add keys to a store this one does not hold locked.
    if (mode == Mode::Memory || lockFd_ >= 0) LoadKeys();
    return Status::Ok();
}

// Fills the set that lets Lookup answer for an absent key without a query. The set may hold too
// many keys, since deletes do not remove them, but it must never miss a stored one, or that value
// would read as absent.
void SettingsStore::LoadKeys()
{
    storedKeys_.clear();
    keysKnown_ = false;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, kKeysSql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        const int bytes = sqlite3_column_bytes(stmt, 0);
        storedKeys_.emplace(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(bytes));
        // SQLITE_FULL serves only to stop the loop. 4096 keys still finish as known; the 4097th
        // ends the load and the set is discarded.
        rc = storedKeys_.size() > kCacheLimit ? SQLITE_FULL : SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    // Any trouble (a damaged page, too many keys) leaves reads asking the database, which reports it.
    keysKnown_ = rc == SQLITE_DONE;
    if (!keysKnown_) storedKeys_.clear();
}

// Adds a newly written key to the known set. When the set is full and the key is new, the whole
// set is given up, because an incomplete one would report stored keys as absent.
void SettingsStore::NoteKey(std::string_view key)
{
    if (!keysKnown_ || storedKeys_.contains(key)) return;
    if (storedKeys_.size() >= kCacheLimit) {
        keysKnown_ = false;
        storedKeys_.clear();
        return;
    }
    storedKeys_.emplace(key);
}

// Renames the database and its companion files to a name stamped with the current second. movedTo
// is set only when every rename has worked.
Status SettingsStore::MoveAside(const std::string& path, std::string& movedTo)
{
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = path + ".damaged-" + std::to_string(seconds);
    const char* const companions[] = {"-wal", "-shm"};
    // A rename on POSIX silently replaces its target, so the name must be free for the companions
    // too. If x.damaged-100 is taken, x.damaged-100-1 is tried next, then x.damaged-100-2.
    auto taken = [&](const std::string& candidate) {
        std::error_code ec;
        if (fs::exists(candidate, ec)) return true;
        for (const char* suffix : companions)
            if (fs::exists(candidate + suffix, ec)) return true;
        return false;
    };
    std::string target = base;
    for (int n = 1; taken(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return Status::Fail("cannot move " + path + " to " + target + ": " + ec.message());
    // A stale WAL left beside a fresh file would be replayed into it, so the companions must move too.
    for (const char* suffix : companions) {
        const std::string from = path + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) return Status::Fail("cannot move " + from + " to " + target + suffix + ": " + ec.message());
    }
    movedTo = target;
    return Status::Ok();
}

// Can be called on a closed store. The order matters: Flush needs the connection, the pending
// changes and path_ for its messages, and the lock goes only after the connection, so no other
// process starts writing while this one is still attached.
void SettingsStore::Close()
{
    ++revision_;
    if (db_ && HasUnsavedChanges()) {
        if (Status st = Flush(); !st)
            Log::Error("Settings store: " + st.error + "; " + std::to_string(pending_.size()) +
                       " change(s) of this run are lost");
    }
    pending_.clear();
    pendingDeleteAll_ = savingStopped_ = false;
    CloseConnection();
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    path_.clear();
    cache_.clear();
    readOnly_ = inMemory_ = clearedInRun_ = false;
}

// Also cleans up after a half-finished OpenFile, since finalizing a null statement does nothing.
// Cached values, pending changes and the lock are left for Close.
void SettingsStore::CloseConnection()
{
    for (sqlite3_stmt** stmt : {&selectStmt_, &upsertStmt_, &deleteStmt_, &deleteAllStmt_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    storedKeys_.clear();
    keysKnown_ = false;
}

// Gate in front of each read and write. It logs the first use of a closed store and stays silent
// after that, as the same read may repeat many times.
bool SettingsStore::Usable(const char* operation, std::string_view key)
{
    if (db_) return true;
    if (!warnedNotOpen_) {
        warnedNotOpen_ = true;
        Log::Warning(std::string("Settings store used while not open (") + operation +
                     (key.empty() ? std::string() : Quoted(key, " ")) + "); answering defaults");
    }
    return false;
}

// Null means the read failed, while a monostate value means the key is absent. The pointer leads
// into pending_, cache_ or a static, so it must be used before the next call that changes the
// store.
const SettingsStore::CachedValue* SettingsStore::Lookup(std::string_view key)
{
    // Kept changes first: the cache may have been trimmed since.
    if (!pending_.empty())
        if (auto kept = pending_.find(key); kept != pending_.end()) return &kept->second;
    auto cached = cache_.find(key);
    if (cached != cache_.end()) return &cached->second;
    // After a DeleteAll that has not reached the file, the database still holds the old rows. A
    // key not set again since then must read as absent instead of being fetched.
    if (clearedInRun_) {
        Remember(key, std::monostate{});
        return &cache_.find(key)->second;
    }
    // Absent keys are answered without a cache entry, so probing many unknown names neither
    // queries the database nor pushes real values out.
    if (keysKnown_ && !storedKeys_.contains(key)) {
        static const CachedValue kAbsent;
        return &kAbsent;
    }

    CachedValue value;
    {
        StatementUse use(selectStmt_);
        int rc = BindText(selectStmt_, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(selectStmt_);
        if (rc == SQLITE_ROW) {
            switch (static_cast<ValueKind>(sqlite3_column_int(selectStmt_, 0))) {
                case ValueKind::Int:
                    value = static_cast<std::int64_t>(sqlite3_column_int64(selectStmt_, 1));
                    break;
                case ValueKind::Float:
                    value = sqlite3_column_double(selectStmt_, 1);
                    break;
                case ValueKind::String: {
                    const unsigned char* text = sqlite3_column_text(selectStmt_, 1);
                    int bytes = sqlite3_column_bytes(selectStmt_, 1);
                    value = text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                                 : std::string();
                    break;
                }
                default:
                    break;  // an unknown kind reads as absent
            }
        } else if (rc != SQLITE_DONE) {
            // Nothing is cached on failure, so the next read of this key asks the database again.
            ReportReadFailure(rc, key);
            return nullptr;
        }
    }
    Remember(key, std::move(value));
    // Remember may have emptied the cache before inserting, so the entry is looked up afresh; it
    // is always there at this point.
    return &cache_.find(key)->second;
}

void SettingsStore::Remember(std::string_view key, CachedValue value)
{
    // A key written during this run has to enter the known set, or it would read as absent once
    // the cache is emptied.
    if (!std::holds_alternative<std::monostate>(value)) NoteKey(key);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second = std::move(value);
        return;
    }
    // Read-only, the cache holds the run's changes, so it must not forget them.
    if (cache_.size() >= kCacheLimit && !readOnly_) cache_.clear();
    cache_.emplace(std::string(key), std::move(value));
}

void SettingsStore::ReportReadFailure(int rc, std::string_view key)
{
    ++revision_;
    if (IsDamage(rc)) {
        // Reads may come every frame; one line tells the story.
        if (reportedReadDamage_) return;
        reportedReadDamage_ = true;
        Log::Error("Settings store damaged: reading " + Quoted(key) + " from " + path_ + " failed (" +
                   sqlite3_errmsg(db_) + "); answering defaults, further damaged reads are not logged");
        return;
    }
    Log::Error("Settings store: reading " + Quoted(key) + " from " + path_ + " failed (" + sqlite3_errmsg(db_) +
               "); answering the default");
}

// Types are not converted: a key stored as float or string gives the default. Stored integers are
// 64-bit and are clamped, so 3000000000 comes back as 2147483647.
int SettingsStore::GetInt(std::string_view key, int def)
{
    if (!Usable("GetInt", key)) return def;
    const CachedValue* value = Lookup(key);
    const std::int64_t* stored = value ? std::get_if<std::int64_t>(value) : nullptr;
    if (!stored) return def;
    if (*stored < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (*stored > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(*stored);
}

float SettingsStore::GetFloat(std::string_view key, float def)
{
    if (!Usable("GetFloat", key)) return def;
    const CachedValue* value = Lookup(key);
    const double* stored = value ? std::get_if<double>(value) : nullptr;
    return stored ? static_cast<float>(*stored) : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string def)
{
    if (!Usable("GetString", key)) return def;
    const CachedValue* value = Lookup(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : def;
}

// A failed Status does not mean the value was dropped: on an open store, reads return the new
// value even if it could not be written. Only a closed store ignores the change.
Status SettingsStore::Write(std::string_view key, ValueKind kind, const CachedValue& value)
{
    ++revision_;
    if (!Usable("Set", key)) return Status::Fail("settings store is not open");
    if (readOnly_) {
        Remember(key, value);
        return Status::Fail("the settings store is read-only; the change is kept for this run only");
    }
    if (HasUnsavedChanges()) {
        // Behind the kept ones, so an older kept value never lands over this one.
        Remember(key, value);
        pending_[std::string(key)] = value;
        // If the retry time has passed, this flushes the whole queue including the new value, and
        // the write then counts as saved.
        RetryWhenDue();
        if (HasUnsavedChanges()) return Status::Fail("progress is not being saved for now; the change is kept");
        return Status::Ok();
    }
    int rc;
    {
        StatementUse use(upsertStmt_);
        rc = BindText(upsertStmt_, 1, key);
        if (rc == SQLITE_OK) rc = BindValue(upsertStmt_, kind, value);
        if (rc == SQLITE_OK) rc = sqlite3_step(upsertStmt_);
        // Keep builds its message before the guard resets the statement, while sqlite3_errmsg
        // still describes this failure.
        if (rc != SQLITE_DONE) return Keep(rc, "writing", key, value);
    }
    Remember(key, value);
    return Status::Ok();
}

// The active variant member picks the bind call. Text is bound without a copy, so value must stay
// alive until the statement has been stepped.
int SettingsStore::BindValue(sqlite3_stmt* stmt, ValueKind kind, const CachedValue& value)
{
    // The upsert's kind and value parameters (2 and 3).
    int rc = sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
    if (rc != SQLITE_OK) return rc;
    if (auto* i = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(stmt, 3, *i);
    if (auto* d = std::get_if<double>(&value)) return sqlite3_bind_double(stmt, 3, *d);
    if (auto* t = std::get_if<std::string>(&value)) return BindText(stmt, 3, *t);
    return rc;
}

// Puts the store into its queueing state, since a non-empty pending_ sends later writes and
// deletes behind this one. A monostate value stands for a deletion. The error is logged once per
// outage, until a Flush succeeds.
Status SettingsStore::Keep(int rc, const char* operation, std::string_view key, const CachedValue& value)
{
    // The run goes on with the value it asked for; it reaches the file when writing works again.
    Remember(key, value);
    pending_[std::string(key)] = value;
    retryAt_ = std::chrono::steady_clock::now() + kRetryAfter;
    std::string message = std::string(operation) + (key.empty() ? std::string() : Quoted(key, " ")) + " in " + path_ +
                          " failed (" + sqlite3_errmsg(db_) + ")";
    if (!savingStopped_) {
        savingStopped_ = true;
        Log::Error(std::string(IsDamage(rc) ? "Settings store damaged: " : "Settings store: ") + message +
                   "; progress is not being saved for now: changes are kept for this run and written again "
                   "when the store takes them");
    }
    return Status::Fail(message + "; kept for this run, to be written later");
}

// Changes made on a read-only store live in the cache alone and do not count here.
bool SettingsStore::HasUnsavedChanges() const
{
    return !pending_.empty() || pendingDeleteAll_;
}

// Does not look at retryAt_, so Save and Close try at once. On failure the queue stays untouched
// for the next attempt, and on success all the outage flags are cleared.
Status SettingsStore::Flush()
{
    if (!db_ || readOnly_ || !HasUnsavedChanges()) return Status::Ok();
    retryAt_ = std::chrono::steady_clock::now() + kRetryAfter;
    // All kept changes in one transaction, so a retry that fails half-way leaves the file as it was.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The clearing runs first because everything in pending_ was set after it; the other way round
    // it would erase those newer values.
    if (rc == SQLITE_OK && pendingDeleteAll_) {
        StatementUse use(deleteAllStmt_);
        rc = sqlite3_step(deleteAllStmt_) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        const bool erase = std::holds_alternative<std::monostate>(it->second);
        sqlite3_stmt* stmt = erase ? deleteStmt_ : upsertStmt_;
        StatementUse use(stmt);
        rc = BindText(stmt, 1, it->first);
        if (!erase) {
            const CachedValue& value = it->second;
            const ValueKind kind = std::holds_alternative<std::int64_t>(value) ? ValueKind::Int
                                   : std::holds_alternative<double>(value)     ? ValueKind::Float
                                                                               : ValueKind::String;
            if (rc == SQLITE_OK) rc = BindValue(stmt, kind, value);
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Saved first because the ROLLBACK replaces the connection's error text.
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Status::Fail("writing the kept changes to " + path_ + " failed (" + why + ")");
    }
    Log::Info("Settings store: saving again; " + std::to_string(pending_.size() + (pendingDeleteAll_ ? 1 : 0)) +
              " kept change(s) written to " + path_);
    pending_.clear();
    pendingDeleteAll_ = false;
    clearedInRun_ = false;
    savingStopped_ = false;
    return Status::Ok();
}

// There is no timer; this runs only from writes and deletes. After a failure at second 10, changes
// before second 12 are just queued, and the first one from then on tries again. Callers learn the
// outcome from HasUnsavedChanges.
void SettingsStore::RetryWhenDue()
{
    if (HasUnsavedChanges() && std::chrono::steady_clock::now() >= retryAt_) (void)Flush();
}

Status SettingsStore::SetInt(std::string_view key, int value)
{
    return Write(key, ValueKind::Int, CachedValue(static_cast<std::int64_t>(value)));
}

// Widening a float to double is exact, so GetFloat returns the very value that was set.
Status SettingsStore::SetFloat(std::string_view key, float value)
{
    return Write(key, ValueKind::Float, CachedValue(static_cast<double>(value)));
}

Status SettingsStore::SetString(std::string_view key, std::string_view value)
{
    return Write(key, ValueKind::String, CachedValue(std::string(value)));
}

// True for a value of any known kind. A failed read and an unknown kind both give false.
bool SettingsStore::HasKey(std::string_view key)
{
    if (!Usable("HasKey", key)) return false;
    const CachedValue* value = Lookup(key);
    return value && !std::holds_alternative<std::monostate>(*value);
}

// Follows the same three paths as Write, with monostate marking the deletion. Deleting a key that
// does not exist succeeds, as the statement simply matches no rows.
Status SettingsStore::DeleteKey(std::string_view key)
{
    ++revision_;
    if (!Usable("DeleteKey", key)) return Status::Fail("settings store is not open");
    if (readOnly_) {
        Remember(key, std::monostate{});
        return Status::Fail("the settings store is read-only; the change is kept for this run only");
    }
    if (HasUnsavedChanges()) {
        Remember(key, std::monostate{});
        pending_[std::string(key)] = std::monostate{};
        RetryWhenDue();
        if (HasUnsavedChanges()) return Status::Fail("progress is not being saved for now; the change is kept");
        return Status::Ok();
    }
    {
        StatementUse use(deleteStmt_);
        int rc = BindText(deleteStmt_, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(deleteStmt_);
        if (rc != SQLITE_DONE) return Keep(rc, "deleting", key, std::monostate{});
    }
    Remember(key, std::monostate{});
    return Status::Ok();
}

Status SettingsStore::DeleteAll()
{
    ++revision_;
    if (!Usable("DeleteAll", {})) return Status::Fail("settings store is not open");
    if (readOnly_) {
        cache_.clear();
        // The file keeps its rows, so this flag is what hides them from Lookup until Close.
        clearedInRun_ = true;
        return Status::Fail("the settings store is read-only; the change is kept for this run only");
    }
    int rc;
    {
        StatementUse use(deleteAllStmt_);
        // With changes already queued the direct delete is skipped, and SQLITE_BUSY just leads
        // into the branch below, where the clearing takes the queue's place.
        rc = HasUnsavedChanges() ? SQLITE_BUSY : sqlite3_step(deleteAllStmt_);
    }
    cache_.clear();
    if (rc != SQLITE_DONE) {
        // Everything kept before is replaced by the clearing itself.
        pending_.clear();
        pendingDeleteAll_ = true;
        clearedInRun_ = true;
        // Setting the retry time to now makes the next call flush immediately; Flush itself then
        // sets the next wait if it fails.
        retryAt_ = std::chrono::steady_clock::now();
        RetryWhenDue();
        if (HasUnsavedChanges()) {
            if (!savingStopped_) {
                savingStopped_ = true;
                Log::Error("Settings store: deleting all keys in " + path_ +
                           " failed; progress is not being saved for now");
            }
            return Status::Fail("deleting all keys in " + path_ + " is kept for later");
        }
        clearedInRun_ = false;
    }
    return Status::Ok();
}

// Writes the kept changes without waiting for the retry time. With nothing queued it returns Ok,
// which is also the answer on a read-only store, where nothing is attempted.
Status SettingsStore::Save()
{
    if (!Usable("Save", {})) return Status::Fail("settings store is not open");
    return Flush();
}

}  // namespace engine
