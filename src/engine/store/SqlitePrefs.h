#pragma once
// The durable store: DATA/prefs.db, one SQLite row per key. Every write is
// one committed statement (SetAll and a batch: one transaction), in the
// system's hands before it returns; a worker syncs the log to the disk
// (LogSyncer), and closing the store waits for the last sync. Reads come
// from the copy loaded at open.
#include "engine/store/LogSyncer.h"
#include "engine/store/PrefBatch.h"
#include "engine/store/PrefTable.h"
#include "platform/Prefs.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

class SqlitePrefs : public Prefs {
public:
    static constexpr const char* kFileName = "prefs.db";

    struct Options {
        // Every write is refused by SQLite itself, as for a store on a
        // read-only medium.
        bool readOnly = false;
        // Caps the file at this many pages (0: SQLite's own limit); writes
        // beyond it fail as on a full disk.
        int maxPageCount = 0;
        // Names the moved-aside file; the system clock when empty.
        std::function<std::chrono::system_clock::time_point()> now;
    };

    // Opens DATA/prefs.db, creating the folder and the file when missing.
    // A file that is not a sound store of ours is moved aside (one error
    // line says where) and a fresh store is made. A file or folder the
    // system will not let us write opens read-only: reads work, every Set
    // fails. The file is held exclusively while the store lives. Returns
    // null, with the reason logged, when no store can be opened.
    static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& dataDir);
    static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& dataDir,
                                             const Options& options);

    // Every entry of DATA/prefs.db as it stands, read from a copy of the
    // file and its log: it takes no lock, so it works while a game holds the
    // store and never keeps one from starting. Nothing when there is no
    // store; null with `error` set when the copy cannot be read.
    static std::unique_ptr<std::vector<PrefEntry>> Snapshot(const std::filesystem::path& dataDir,
                                                            std::string& error);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetAll(const std::vector<PrefEntry>& entries) override;
    void BeginBatch() override { batch_.Begin(); }
    bool EndBatch() override;
    void RequestSync() override;
    // Waits until every write so far is on the disk; false when the system
    // refused the sync (one error logged). Closing the store does this too.
    bool Sync();

    std::vector<PrefEntry> All() const override;

    const std::filesystem::path& path() const { return path_; }

private:
    enum class Outcome { Ok, Damaged, Failed };
    // Snapshot: the file as it stands, for a folder we cannot write.
    enum class Access { Normal, Snapshot };
    // A connection setting and how to read it back.
    struct Setting {
        const char* set;
        const char* get;
        const char* expected;
    };

    explicit SqlitePrefs(std::filesystem::path path);

    Outcome Attempt(const Options& options, Access access, std::string& reason);
    Outcome Connect(const Options& options, Access access, std::string& reason);
    Outcome Fail(int rc, std::string& reason);
    bool CannotWrite() const;
    Outcome Apply(const Setting& setting, std::string& reason);
    Outcome CheckIntegrity(std::string& reason);
    Outcome CheckSchema(std::string& reason);
    Outcome Configure(const Options& options, std::string& reason);
    Outcome Load(std::string& reason);
    void Disconnect();
    void StartSyncer();
    static int OnCommit(void* self, sqlite3* db, const char* name, int logFrames);
    // Folds the log into the file (the worker, between syncs).
    bool Fold(std::string& error);
    int RestartLog();
    // A Set: into the open batch, or committed now; false when refused.
    bool Set(PrefEntry entry);
    bool Write(const PrefEntry& entry);
    // The entries as one transaction; the copy is left to the caller.
    bool Commit(const std::vector<PrefEntry>& entries);
    bool RefuseReadOnly(const std::string& what) const;
    // Runs the upsert for one entry; the message of a failure in `error`.
    int Step(const PrefEntry& entry, std::string& error);
    int Run(sqlite3_stmt* stmt, std::string& error);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;  // null when the file has no table to write to
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    bool writable_ = false;
    bool hasTable_ = false;
    int lastCode_ = 0;
    PrefTable table_;
    PrefBatch batch_;
    // Held around every use of the connection once the syncer runs: the
    // syncer's fold is the only use off the main thread.
    std::mutex dbMutex_;
    std::unique_ptr<LogSyncer> syncer_;
};

}  // namespace tw
