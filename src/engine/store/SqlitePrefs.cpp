#include "engine/store/SqlitePrefs.h"

#include "engine/store/MoveAside.h"
#include "platform/Log.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

// Layout: one table
//   prefs(key TEXT PRIMARY KEY, kind INTEGER, value)  WITHOUT ROWID
// kind is 0 int, 1 float, 2 text. value is an INTEGER for ints, the IEEE-754
// bit pattern of the float as an INTEGER for floats (SQLite has no NaN and a
// REAL column may fold -0 into 0), and TEXT for texts.
// Connection: exclusive locking, WAL, synchronous=NORMAL, 1 KiB pages for a
// new file; the -wal file is kept between runs (see Configure).
// Durability: a commit is a write() to the log, which the system keeps when
// the process dies; WAL's checksummed frames make a commit whole or absent
// after a power cut. The syncs to the disk run on LogSyncer's worker, and
// SQLite never checkpoints inside a commit (the commit hook replaces its
// automatic checkpoint), so no write waits for the disk.

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt** out() { return &stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// sqlite3_bind_text binds NULL for a null pointer, which an empty view may hold.
const char* TextData(std::string_view text) { return text.data() ? text.data() : ""; }

std::string PathText(const fs::path& path) { return path.string(); }

// The path as a URI path: everything but unreserved characters and '/'
// percent-encoded.
std::string UriPath(const fs::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

// Whether the log may hold commits the main file does not have yet.
bool HasLog(const fs::path& path) {
    std::error_code ec;
    fs::path wal = path;
    wal += "-wal";
    const auto size = fs::file_size(wal, ec);
    return !ec && size > 0;
}

fs::path WalOf(const fs::path& path) {
    fs::path wal = path;
    wal += "-wal";
    return wal;
}

// The log's header: its salts and checkpoint count change whenever the log
// restarts from the top. Empty for no log.
std::string WalHeader(const fs::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    char header[32] = {};
    if (!in.read(header, sizeof header)) return {};
    return std::string(header, sizeof header);
}

// A fresh folder under the system temp folder, removed with its contents.
class ScratchDir {
public:
    ScratchDir() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "tarnwick-dump-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

std::unique_ptr<std::vector<PrefEntry>> SqlitePrefs::Snapshot(const fs::path& dataDir, std::string& error) {
    const fs::path path = dataDir / kFileName;
    const fs::path wal = WalOf(path);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::make_unique<std::vector<PrefEntry>>();
    ScratchDir scratch;
    if (scratch.path().empty()) {
        error = "cannot make a folder for the copy";
        return nullptr;
    }
    const fs::path copy = scratch.path() / kFileName;
    // The running game only appends to the log and folds it into the file;
    // the frames it folds in are still in the log until the log restarts, so
    // a copy of the file and then of the log, with no restart in between,
    // replays to the state of the log's last complete commit.
    bool stable = false;
    for (int attempt = 0; attempt < 20 && !stable; ++attempt) {
        const std::string before = WalHeader(wal);
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + PathText(path) + ": " + ec.message();
            return nullptr;
        }
        fs::remove(WalOf(copy), ec);
        if (!before.empty()) {
            fs::copy_file(wal, WalOf(copy), fs::copy_options::overwrite_existing, ec);
            if (ec && fs::exists(wal)) {
                error = "cannot copy " + PathText(wal) + ": " + ec.message();
                return nullptr;
            }
        }
        stable = WalHeader(wal) == before;
    }
    if (!stable) {
        error = "the store kept changing while it was copied";
        return nullptr;
    }
    std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(copy));
    std::string reason;
    if (store->Attempt(Options{}, Access::Normal, reason) != Outcome::Ok) {
        error = PathText(path) + " cannot be read: " + reason;
        return nullptr;
    }
    return std::make_unique<std::vector<PrefEntry>>(store->All());
}

SqlitePrefs::SqlitePrefs(fs::path path) : path_(std::move(path)) {}

SqlitePrefs::~SqlitePrefs() {
    // The worker's last sync; it may be folding, whose commit reaches
    // OnCommit, so it stops before the syncer goes.
    if (syncer_) syncer_->Stop();
    syncer_.reset();
    Disconnect();
}

void SqlitePrefs::StartSyncer() {
    // The fold uses the connection from the worker: fine in SQLite's
    // multi-thread mode as long as no two threads use it at once, which
    // dbMutex_ sees to. A library built without threads only syncs.
    LogSyncer::Fold fold;
    if (sqlite3_threadsafe() != 0) fold = [this](std::string& error) { return Fold(error); };
    else fold = [](std::string&) { return true; };
    syncer_ = std::make_unique<LogSyncer>(WalOf(path_), std::move(fold));
}

int SqlitePrefs::OnCommit(void* self, sqlite3*, const char*, int logFrames) {
    auto* store = static_cast<SqlitePrefs*>(self);
    if (store->syncer_) store->syncer_->Committed(logFrames);
    return SQLITE_OK;
}

bool SqlitePrefs::Fold(std::string& error) {
    std::lock_guard lock(dbMutex_);
    // Passive: nothing else reads this file, so it folds in all of the log.
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = RestartLog();
    if (rc == SQLITE_OK) return true;
    error = "cannot fold the log into " + PathText(path_) + ": " + sqlite3_errmsg(db_);
    return false;
}

// The first commit after the log was folded in starts it again from the
// top and syncs its new header. Writing the file's header field
// user_version back as it stands (a row rewritten as it stands writes
// nothing) makes that commit here, at open or on the worker after a fold,
// rather than in the game's next write.
int SqlitePrefs::RestartLog() {
    Statement get;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, get.out(), nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(get.get());
    if (rc != SQLITE_ROW) return rc;
    const std::string set = "PRAGMA user_version = " + std::to_string(sqlite3_column_int(get.get(), 0));
    return sqlite3_exec(db_, set.c_str(), nullptr, nullptr, nullptr);
}

void SqlitePrefs::RequestSync() {
    if (syncer_) syncer_->Request();
}

bool SqlitePrefs::Sync() { return !syncer_ || syncer_->SyncNow(); }

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const fs::path& dataDir) {
    return Open(dataDir, Options{});
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const fs::path& dataDir, const Options& options) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("prefs: cannot create data folder " + PathText(dataDir) + ": " + ec.message());
        return nullptr;
    }
    const fs::path path = dataDir / kFileName;
    for (int attempt = 0;; ++attempt) {
        std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path));
        std::string reason;
        Outcome outcome = store->Attempt(options, Access::Normal, reason);
        bool snapshot = false;
        if (outcome == Outcome::Failed && store->CannotWrite() && fs::exists(path, ec)) {
            // A folder we cannot write: WAL cannot even read without creating
            // its -shm file, so read the main file as it stands. After a clean
            // close it holds every write.
            store.reset();
            std::unique_ptr<SqlitePrefs> readOnly(new SqlitePrefs(path));
            std::string ignored;
            if (readOnly->Attempt(options, Access::Snapshot, ignored) != Outcome::Ok) {
                Log::Error("prefs: cannot open " + PathText(path) + ": " + reason);
                return nullptr;
            }
            store = std::move(readOnly);
            outcome = Outcome::Ok;
            snapshot = true;
        }
        if (outcome == Outcome::Ok) {
            if (store->writable_) store->StartSyncer();
            if (!store->writable_) {
                std::string text = "prefs: " + PathText(path) +
                                   " cannot be written; settings are read but changes are not kept";
                if (snapshot && HasLog(path)) {
                    text += " (read as the file stands: writes still in its -wal are not seen)";
                }
                Log::Warning(text);
            }
            return store;
        }

        if (outcome == Outcome::Damaged && store->db_) {
            // A checkpoint on close would write into the damaged file.
            sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        store.reset();
        if (outcome == Outcome::Failed || attempt > 0) {
            Log::Error("prefs: cannot open " + PathText(path) + ": " + reason);
            return nullptr;
        }
        const auto now = options.now ? options.now() : std::chrono::system_clock::now();
        MoveAsideResult moved = MoveAside(path, now);
        if (!moved.moved) {
            Log::Error("prefs: " + PathText(path) + " is damaged (" + reason +
                       ") and cannot be moved aside: " + moved.error);
            return nullptr;
        }
        Log::Error("prefs: " + PathText(path) + " is damaged (" + reason + "); moved it to " +
                   PathText(moved.movedTo) + " and started a fresh store");
    }
}

SqlitePrefs::Outcome SqlitePrefs::Attempt(const Options& options, Access access,
                                          std::string& reason) {
    Outcome outcome = Connect(options, access, reason);
    if (outcome == Outcome::Ok) outcome = CheckIntegrity(reason);
    if (outcome == Outcome::Ok) outcome = CheckSchema(reason);
    if (outcome == Outcome::Ok) outcome = Configure(options, reason);
    if (outcome == Outcome::Ok) outcome = Load(reason);
    return outcome;
}

void SqlitePrefs::Disconnect() {
    for (sqlite3_stmt** stmt : {&upsert_, &begin_, &commit_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqlitePrefs::Outcome SqlitePrefs::Fail(int rc, std::string& reason) {
    lastCode_ = rc;
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
}

bool SqlitePrefs::CannotWrite() const {
    const int primary = lastCode_ & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

SqlitePrefs::Outcome SqlitePrefs::Connect(const Options& options, Access access,
                                          std::string& reason) {
    int rc;
    if (access == Access::Normal) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        rc = sqlite3_open_v2(PathText(path_).c_str(), &db_, flags, nullptr);
    } else {
        const std::string uri = "file:" + UriPath(path_) + "?immutable=1";
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        rc = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr);
    }
    if (rc != SQLITE_OK) return Fail(rc, reason);
    sqlite3_extended_result_codes(db_, 1);
    // SQLite falls back to reading a file it may not write.
    writable_ = sqlite3_db_readonly(db_, "main") == 0;
    if (writable_) {
        // Before the first read, so WAL keeps its index in memory and needs
        // no -shm file. The data folder is locked anyway, so no other
        // process shares the store.
        static constexpr Setting kLockingMode = {"PRAGMA locking_mode=EXCLUSIVE",
                                                 "PRAGMA locking_mode", "exclusive"};
        const Outcome outcome = Apply(kLockingMode, reason);
        if (outcome != Outcome::Ok) return outcome;
    }
    if (options.maxPageCount > 0) {
        const std::string pragma = "PRAGMA max_page_count=" + std::to_string(options.maxPageCount);
        rc = sqlite3_exec(db_, pragma.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, reason);
    }
    return Outcome::Ok;
}

// SQLite answers a mode it cannot take with the mode it kept, so every
// setting is read back: a store that silently is not durable is worse than
// one that refuses to open.
SqlitePrefs::Outcome SqlitePrefs::Apply(const Setting& setting, std::string& reason) {
    int rc = sqlite3_exec(db_, setting.set, nullptr, nullptr, nullptr);
    Statement get;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, setting.get, -1, get.out(), nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(get.get());
    if (rc != SQLITE_ROW) {
        const Outcome outcome = Fail(rc, reason);
        reason = std::string(setting.set) + ": " + reason;
        return outcome;
    }
    const std::string value = ColumnText(get.get(), 0);
    if (value != setting.expected) {
        reason = std::string(setting.set) + " did not take (reads back " + value + ")";
        return Outcome::Failed;
    }
    return Outcome::Ok;
}

SqlitePrefs::Outcome SqlitePrefs::CheckIntegrity(std::string& reason) {
    Statement check;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, check.out(), nullptr);
    std::string first;
    int rows = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(check.get());
        if (rc == SQLITE_ROW && rows++ == 0) first = ColumnText(check.get(), 0);
    }
    if (rc != SQLITE_DONE) return Fail(rc, reason);
    if (rows != 1 || first != "ok") {
        reason = "integrity check failed: " + first;
        return Outcome::Damaged;
    }
    return Outcome::Ok;
}

// A store holds the table prefs and nothing else; a file with other tables,
// views or triggers, or a prefs table of another shape, is not ours.
SqlitePrefs::Outcome SqlitePrefs::CheckSchema(std::string& reason) {
    Statement objects;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema", -1, objects.out(),
                                nullptr);
    hasTable_ = false;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(objects.get());
        if (rc != SQLITE_ROW) break;
        const std::string type = ColumnText(objects.get(), 0);
        const std::string name = ColumnText(objects.get(), 1);
        if (type == "table" && name == "prefs") {
            hasTable_ = true;
        } else if (name.rfind("sqlite_", 0) != 0) {
            reason = "foreign " + type + " '" + name + "'";
            return Outcome::Damaged;
        }
    }
    if (rc != SQLITE_DONE) return Fail(rc, reason);
    if (!hasTable_) return Outcome::Ok;

    Statement columns;
    rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, columns.out(), nullptr);
    std::string shape;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(columns.get());
        if (rc != SQLITE_ROW) break;
        if (!shape.empty()) shape += ",";
        shape += ColumnText(columns.get(), 1);
        if (sqlite3_column_int(columns.get(), 5) != 0) shape += "*";
    }
    if (rc != SQLITE_DONE) return Fail(rc, reason);
    if (shape != "key*,kind,value") {
        reason = "foreign table prefs(" + shape + ")";
        return Outcome::Damaged;
    }
    return Outcome::Ok;
}

SqlitePrefs::Outcome SqlitePrefs::Configure(const Options& options, std::string& reason) {
    if (writable_) {
        // Takes effect only while the file is still empty. A small page keeps
        // a one-key commit, a single WAL frame, within one disk block mostly;
        // a 4 KiB page makes each frame straddle two.
        int rc = sqlite3_exec(db_, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, reason);
        static constexpr Setting kSettings[] = {
            {"PRAGMA journal_mode=WAL", "PRAGMA journal_mode", "wal"},
            {"PRAGMA synchronous=NORMAL", "PRAGMA synchronous", "1"},
        };
        for (const Setting& setting : kSettings) {
            const Outcome outcome = Apply(setting, reason);
            if (outcome != Outcome::Ok) return outcome;
        }
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, reason);
        hasTable_ = true;
        // Keep the log file from run to run and fold it in now, so that the
        // next commit restarts it from the top: rewriting blocks the file
        // already has syncs only data, while growing it also syncs its size,
        // which costs about half a sync more.
        int persist = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        // Counts commits for the syncer, and keeps SQLite's own automatic
        // checkpoint, which would sync inside a commit, from running.
        sqlite3_wal_hook(db_, &SqlitePrefs::OnCommit, this);
        // Only a saving: a store that cannot fold its log in now (a full
        // disk) still opens.
        rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc == SQLITE_OK && !options.readOnly) rc = RestartLog();
        if (IsDamage(rc)) return Fail(rc, reason);
        if (rc != SQLITE_OK) {
            Log::Warning("prefs: " + PathText(path_) + ": cannot fold in the log: " +
                         sqlite3_errmsg(db_));
        }
    }
    if (options.readOnly) {
        const int rc = sqlite3_exec(db_, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, reason);
    }
    // A read-only file without the table has nothing to read and takes no
    // writes: no statement then, and Write says so.
    if (hasTable_) {
        // Prepared once: a transaction's own statements cost more to parse
        // than to run.
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kUpsert, &upsert_}, {"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_}};
        for (const auto& [sql, stmt] : statements) {
            const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) return Fail(rc, reason);
        }
    }
    return Outcome::Ok;
}

SqlitePrefs::Outcome SqlitePrefs::Load(std::string& reason) {
    if (!hasTable_) return Outcome::Ok;
    Statement rows;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, rows.out(), nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(rows.get());
        if (rc != SQLITE_ROW) break;
        sqlite3_stmt* row = rows.get();
        const std::string key = ColumnText(row, 0);
        const int kind = sqlite3_column_int(row, 1);
        const int type = sqlite3_column_type(row, 2);
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (kind == 0 && type == SQLITE_INTEGER &&
            number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            table_.Put(MakeIntEntry(key, static_cast<int>(number)));
        } else if (kind == 1 && type == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            const auto bits = static_cast<std::uint32_t>(number);
            table_.Put(MakeFloatEntry(key, std::bit_cast<float>(bits)));
        } else if (kind == 2 && type == SQLITE_TEXT) {
            table_.Put(MakeTextEntry(key, ColumnText(row, 2)));
        } else {
            // Left in the file; the next write of the key replaces it.
            Log::Warning("prefs: ignoring key '" + key + "' in " + PathText(path_) +
                         ": unreadable value");
        }
    }
    if (rc != SQLITE_DONE) return Fail(rc, reason);
    return Outcome::Ok;
}

int SqlitePrefs::GetInt(std::string_view key, int defaultValue) const {
    return table_.GetInt(key, defaultValue);
}

float SqlitePrefs::GetFloat(std::string_view key, float defaultValue) const {
    return table_.GetFloat(key, defaultValue);
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return table_.GetString(key, defaultValue);
}

bool SqlitePrefs::SetInt(std::string_view key, int value) { return Set(MakeIntEntry(key, value)); }

bool SqlitePrefs::SetFloat(std::string_view key, float value) { return Set(MakeFloatEntry(key, value)); }

bool SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    return Set(MakeTextEntry(key, value));
}

bool SqlitePrefs::Set(PrefEntry entry) {
    if (batch_.open()) {
        if (RefuseReadOnly("key '" + entry.key + "'")) return false;
        batch_.Hold(table_, std::move(entry));
        return true;
    }
    if (!Write(entry)) return false;
    table_.Put(std::move(entry));
    return true;
}

std::vector<PrefEntry> SqlitePrefs::All() const { return table_.All(); }

int SqlitePrefs::Step(const PrefEntry& entry, std::string& error) {
    sqlite3_stmt* stmt = upsert_;
    int rc = sqlite3_bind_text64(stmt, 1, TextData(entry.key), entry.key.size(), SQLITE_STATIC,
                                 SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(entry.kind));
    if (rc == SQLITE_OK) {
        switch (entry.kind) {
            case PrefKind::Int: rc = sqlite3_bind_int64(stmt, 3, entry.intValue); break;
            case PrefKind::Float:
                rc = sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(entry.floatValue));
                break;
            case PrefKind::Text:
                rc = sqlite3_bind_text64(stmt, 3, TextData(entry.textValue), entry.textValue.size(),
                                         SQLITE_STATIC, SQLITE_UTF8);
                break;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

bool SqlitePrefs::RefuseReadOnly(const std::string& what) const {
    if (upsert_) return false;
    Log::Error("prefs: could not store " + what + " in " + PathText(path_) + ": the store is read-only");
    return true;
}

// One step of a statement without results; SQLITE_OK when it ran.
int SqlitePrefs::Run(sqlite3_stmt* stmt, std::string& error) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One autocommit statement: in the log, in the system's hands, when step
// returns.
bool SqlitePrefs::Write(const PrefEntry& entry) {
    if (RefuseReadOnly("key '" + entry.key + "'")) return false;
    std::string message;
    int rc;
    {
        std::lock_guard lock(dbMutex_);
        rc = Step(entry, message);
        if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (syncer_) syncer_->ReportFailures();
    if (rc == SQLITE_DONE) return true;
    Log::Error("prefs: could not store key '" + entry.key + "' in " + PathText(path_) + ": " +
               message);
    return false;
}

bool SqlitePrefs::SetAll(const std::vector<PrefEntry>& entries) {
    if (RefuseReadOnly(std::to_string(entries.size()) + " keys")) return false;
    if (batch_.open()) {
        for (const PrefEntry& entry : entries) batch_.Hold(table_, entry);
        return true;
    }
    if (!Commit(entries)) return false;
    for (const PrefEntry& entry : entries) table_.Put(entry);
    return true;
}

bool SqlitePrefs::EndBatch() {
    if (!batch_.End()) return true;
    const bool ok = batch_.entries().empty() || Commit(batch_.entries());
    if (!ok) batch_.Undo(table_);
    batch_.Clear();
    return ok;
}

// One transaction: its commit is a single WAL append, so a crash before it
// leaves none of the entries and after it all of them.
bool SqlitePrefs::Commit(const std::vector<PrefEntry>& entries) {
    const std::string what = std::to_string(entries.size()) + " keys";
    if (RefuseReadOnly(what)) return false;
    std::string message;
    int rc;
    {
        std::lock_guard lock(dbMutex_);
        rc = Run(begin_, message);
        for (std::size_t i = 0; rc == SQLITE_OK && i < entries.size(); ++i) {
            rc = Step(entries[i], message);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc == SQLITE_OK) rc = Run(commit_, message);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (syncer_) syncer_->ReportFailures();
    if (rc != SQLITE_OK) {
        Log::Error("prefs: could not store " + what + " in " + PathText(path_) + ": " + message);
        return false;
    }
    return true;
}

}  // namespace tw
