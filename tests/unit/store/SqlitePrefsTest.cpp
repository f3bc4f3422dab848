#include "engine/store/LogSyncer.h"
#include "engine/store/SqlitePrefs.h"
#include "platform/Log.h"
#include "CrashVfs.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tw {
namespace {

namespace fs = std::filesystem;

// 2024-01-31T23:59:59Z
const auto kNow = std::chrono::system_clock::from_time_t(1706745599);
// The name a damaged file gets under FixedClock(): the moment in kNow written in UTC without
// separators. The tests that expect this name must open with that clock.
constexpr const char* kAside = "prefs.db.corrupt-20240131T235959Z";

// Pins the clock so that the name of a moved file can be predicted. Two moves in one folder then
// ask for the same name, which is how the numbered suffix gets tested.
SqlitePrefs::Options FixedClock() {
    SqlitePrefs::Options options;
    options.now = [] { return kNow; };
    return options;
}

// Runs SQL on a file with a plain connection, as another program would.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message belongs to SQLite and is gone after sqlite3_free, so it is copied first.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked only after the close, because a failed ASSERT returns at once and would leave the
    // connection open, holding locks on the file.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Returns each row as its columns joined by "|", such as "Cash|0|integer|6", with SQL nulls as
// "NULL". A statement that cannot be prepared gives no rows, so a comparison with expected rows
// fails instead of crashing.
std::vector<std::string> RawRows(const fs::path& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                if (i) row += "|";
                const unsigned char* text = sqlite3_column_text(stmt, i);
                row += text ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows.push_back(row);
        }
    }
    // Also reached when the prepare failed; finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// A real store of several pages, closed. The close folds the log into the
// file; the log goes so that damage to the file is all there is.
void MakeStore(const fs::path& dir, int keys) {
    {
        auto store = SqlitePrefs::Open(dir);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < keys; ++i) {
            // With 300 keys the values alone take 60000 bytes, more than fourteen pages of 4096,
            // so there are pages past the header to cut off or garble.
            ASSERT_TRUE(store->SetString("Key" + std::to_string(i), std::string(200, 'v')));
        }
    }
    fs::remove(dir / "prefs.db-wal");
}

// Counts by name prefix, so a log moved along with its database would count as well. The callers
// only compare with zero.
int AsideCount(const fs::path& dir) {
    int count = 0;
    for (const auto& item : fs::directory_iterator(dir)) {
        if (item.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) ++count;
    }
    return count;
}

// Waits for a forked child and returns its exit code, or -signal.
int Wait(pid_t child) {
    int status = 0;
    // A signal can interrupt the wait before the child has ended; only that error is retried.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit codes are 0 to 255 and signals come back negative, so a child killed by SIGKILL can't
    // be mistaken for one that returned a failure code.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1000;
}

// GoogleTest builds a new fixture for each test, so every test starts with a folder of its own.
class SqlitePrefsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path file() const { return dir.path() / "prefs.db"; }
};

TEST_F(SqlitePrefsTest, StoreFileIsWalWithOneRowPerKey) {
    {
        // Neither folder level has been made beforehand, so the open has to create both.
        auto store = SqlitePrefs::Open(dir.path() / "nested" / "data");
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->path(), dir.path() / "nested" / "data" / "prefs.db");
        ASSERT_TRUE(store->SetInt("Cash", 5));
        ASSERT_TRUE(store->SetInt("Cash", 6));
        ASSERT_TRUE(store->SetFloat("Sens", 1.5f));
        ASSERT_TRUE(store->SetString("Name", "Ann"));
    }
    const fs::path db = dir.path() / "nested" / "data" / "prefs.db";
    // WAL mode is recorded in the database file itself, which is why an unrelated connection can
    // see it after the store has closed.
    EXPECT_EQ(RawRows(db, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // Shows the stored form: kind 0 is an integer, 1 a float kept as its bit pattern, 2 a text.
    // 1.5f has the bits 0x3FC00000, which is 1069547520. Cash appears once with 6, so the second
    // write replaced the first row.
    EXPECT_EQ(RawRows(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Cash|0|integer|6", "Name|2|text|Ann",
                                        "Sens|1|integer|1069547520"}));
}

TEST_F(SqlitePrefsTest, OpenFailuresReturnNullAndLog) {
    {
        // The store holds its file exclusively while open; a second open is
        // refused and must not take the busy file for a damaged one.
        auto first = SqlitePrefs::Open(dir.path());
        ASSERT_NE(first, nullptr);
        // Starts after the first open, so the count covers the refused open alone.
        LogCapture log;
        EXPECT_EQ(SqlitePrefs::Open(dir.path()), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(file().string()));
    }
    EXPECT_EQ(AsideCount(dir.path()), 0);

    // A regular file stands where the folder should be, so the failure comes before any database
    // is touched.
    test::WriteBytes(dir.path() / "plain-file", "x");
    LogCapture log;
    EXPECT_EQ(SqlitePrefs::Open(dir.path() / "plain-file"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("cannot create data folder"));
}

// One way to spoil a store. The function is a plain pointer, so the lambdas in the table can't
// capture anything and get the folder as their argument.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& dir);
};

// The first three entries break the bytes of the file. The last three are sound SQLite databases
// whose schema is not the store's, so a check of file integrity alone would accept them.
const Damage kDamages[] = {
    {"junk file",
     [](const fs::path& dir) {
         // 200 lines of 23 bytes make 4600 bytes, more than one 4096-byte page, with no SQLite
         // header at the front.
         std::string junk;
         for (int i = 0; i < 200; ++i) junk += "this is not a database\n";
         test::WriteBytes(dir / "prefs.db", junk);
     }},
    {"truncated store",
     [](const fs::path& dir) {
         MakeStore(dir, 300);
         // Leaves 12411 bytes: three whole pages and a piece of the fourth, while the header still
         // describes the longer file.
         fs::resize_file(dir / "prefs.db", 3 * 4096 + 123);
     }},
    {"garbled page",
     [](const fs::path& dir) {
         MakeStore(dir, 300);
         std::string bytes = test::ReadBytes(dir / "prefs.db");
         ASSERT_GT(bytes.size(), 5u * 4096);
         // Overwrites bytes 12288 to 16383, the fourth page, and leaves the header and first page
         // intact. The damage shows only to a check that reads further into the file; the size
         // check above makes sure that pages follow it.
         for (std::size_t i = 3 * 4096; i < 4 * 4096; ++i) bytes[i] = static_cast<char>(0x5a);
         test::WriteBytes(dir / "prefs.db", bytes);
     }},
    {"foreign table",
     [](const fs::path& dir) {
         RawExec(dir / "prefs.db", "CREATE TABLE scores(x); INSERT INTO scores VALUES(1)");
     }},
    {"prefs table of another shape",
     [](const fs::path& dir) {
         // The table has the right name but the columns key and val, where the store keeps key,
         // kind and value.
         RawExec(dir / "prefs.db",
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, val);"
                 "INSERT INTO prefs VALUES('Cash', 3)");
     }},
    {"trigger on our table",
     [](const fs::path& dir) {
         // Table and row are as the store made them; only the trigger is foreign. Were it
         // accepted, each insert would empty the table straight after.
         MakeStore(dir, 1);
         RawExec(dir / "prefs.db",
                 "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
     }},
};

TEST_F(SqlitePrefsTest, DamagedStoreIsMovedAsideAndAFreshOneStarts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Each damage gets its own folder, because the fixed clock gives them all the same aside
        // name.
        test::TempDir data;
        damage.apply(data.path());
        // Taken before the open, so the later comparison proves that the moved copy is byte for
        // byte the damaged file.
        const std::string original = test::ReadBytes(data.path() / "prefs.db");
        const fs::path aside = data.path() / kAside;

        // Starts after the damage is done, so the stores opened by MakeStore add nothing to the
        // counts.
        LogCapture log;
        {
            auto store = SqlitePrefs::Open(data.path(), FixedClock());
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->All().empty());
            EXPECT_TRUE(store->SetInt("Cash", 9));
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(aside.string()))
            << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(test::ReadBytes(aside), original);

        // The replacement must be a sound store: this open finds the value written above and the
        // error count stays at one.
        auto reopened = SqlitePrefs::Open(data.path(), FixedClock());
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetInt("Cash", 0), 9);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST_F(SqlitePrefsTest, RepeatedDamageKeepsEveryCopyWithItsLog) {
    LogCapture log;
    test::WriteBytes(file(), std::string(5000, 'A'));
    test::WriteBytes(dir.path() / "prefs.db-wal", "first wal");
    // The returned store is a temporary and closes at the end of this statement, before the next
    // lines write over its files.
    ASSERT_NE(SqlitePrefs::Open(dir.path(), FixedClock()), nullptr);
    test::WriteBytes(file(), std::string(5000, 'B'));
    test::WriteBytes(dir.path() / "prefs.db-wal", "second wal");
    ASSERT_NE(SqlitePrefs::Open(dir.path(), FixedClock()), nullptr);

    const fs::path first = dir.path() / kAside;
    // The clock hasn't moved, so the plain name is already taken and the second copy gets "-1".
    // Without a suffix it would overwrite the first.
    const fs::path second = dir.path() / (std::string(kAside) + "-1");
    EXPECT_EQ(test::ReadBytes(first), std::string(5000, 'A'));
    // SQLite looks for a log under the database's name plus "-wal". The suffix "-1" therefore
    // comes before "-wal", and each copy stays paired with its own log.
    EXPECT_EQ(test::ReadBytes(dir.path() / (std::string(kAside) + "-wal")), "first wal");
    EXPECT_EQ(test::ReadBytes(second), std::string(5000, 'B'));
    EXPECT_EQ(test::ReadBytes(dir.path() / (std::string(kAside) + "-1-wal")), "second wal");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(second.string()));
}

TEST_F(SqlitePrefsTest, UnreadableRowsAreSkippedWithAWarning) {
    MakeStore(dir.path(), 1);
    // One row for each way to be unreadable: an unknown kind, 1099511627776 (2 to the 40th, beyond
    // 32 bits), text under the integer kind, negative float bits, and a blob under the text kind.
    RawExec(file(),
            "INSERT INTO prefs VALUES('BadKind', 7, 1), ('TooBig', 0, 1099511627776), "
            "('TextAsInt', 0, 'x'), ('NegativeBits', 1, -1), ('BlobText', 2, x'00')");
    LogCapture log;
    auto store = SqlitePrefs::Open(dir.path());
    ASSERT_NE(store, nullptr);
    // Bad rows in a sound table don't count as damage: no error is logged and the good row Key0
    // stays readable.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_TRUE(log.Contains("'TooBig'"));
    EXPECT_EQ(store->GetString("Key0", ""), std::string(200, 'v'));
    EXPECT_EQ(store->All().size(), 1u);
    EXPECT_EQ(store->GetInt("TooBig", -1), -1);
    // The skipped row is still in the table under this key, so the write has to replace it and not
    // fail on a duplicate.
    EXPECT_TRUE(store->SetInt("BadKind", 2));
    EXPECT_EQ(store->GetInt("BadKind", 0), 2);
}

// A refused write must leave the in-memory copy alone, so no read ever
// claims a value that is not on disk.
TEST_F(SqlitePrefsTest, RefusedWritesChangeNothing) {
    {
        auto store = SqlitePrefs::Open(dir.path());
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("Cash", 10));
    }
    {
        SqlitePrefs::Options options;
        options.readOnly = true;
        auto store = SqlitePrefs::Open(dir.path(), options);
        ASSERT_NE(store, nullptr);
        LogCapture log;
        EXPECT_FALSE(store->SetInt("Cash", 20));
        EXPECT_FALSE(store->SetString("Name", "x"));
        EXPECT_EQ(store->GetInt("Cash", 0), 10);
        EXPECT_EQ(store->GetString("Name", "none"), "none");
        // One error for each refused write, naming its key.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_TRUE(log.Contains("'Cash'"));
        EXPECT_TRUE(log.Contains("'Name'"));
    }
    // Opened without readOnly, this store shows what the disk holds, apart from the in-memory copy
    // checked above.
    auto store = SqlitePrefs::Open(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Cash", 0), 10);
    EXPECT_EQ(store->All().size(), 1u);
}

// Real permissions. Root ignores them, so the store is opened by a child
// that drops to an unprivileged user first.
TEST_F(SqlitePrefsTest, ReadOnlyFileOrFolderRefusesWritesButReads) {
    struct Case {
        const char* name;
        bool folder;
    };
    // The file case has mode 0444 in a 0777 folder. The folder case has a 0666 file in a 0555
    // folder, where the database is writable but SQLite can't create a log beside it.
    for (const Case& c : {Case{"read-only file", false}, Case{"read-only folder", true}}) {
        SCOPED_TRACE(c.name);
        test::TempDir data;
        {
            auto store = SqlitePrefs::Open(data.path());
            ASSERT_NE(store, nullptr);
            ASSERT_TRUE(store->SetInt("Cash", 10));
        }
        ::chmod(data.path().c_str(), c.folder ? 0555 : 0777);
        ::chmod((data.path() / "prefs.db").c_str(), c.folder ? 0666 : 0444);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first, since a process that has given up root can no longer change
            // it. A process that isn't root skips both calls and stays as it is.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
            LogCapture log;
            auto store = SqlitePrefs::Open(data.path());
            // The child leaves through _exit with a code for each failed check, so it runs no
            // destructors on its copies of the parent's objects, the temporary folder among them.
            if (!store) ::_exit(10);
            if (store->GetInt("Cash", 0) != 10) ::_exit(11);
            if (store->SetInt("Cash", 20)) ::_exit(12);
            if (store->GetInt("Cash", 0) != 10) ::_exit(13);
            if (log.Count(LogLevel::Error) != 1 || !log.Contains("'Cash'")) ::_exit(14);
            ::_exit(0);
        }
        const int code = Wait(child);
        // Skipping returns from the whole test, so the remaining case isn't tried either.
        if (code == 99) GTEST_SKIP() << "cannot drop to an unprivileged user";
        EXPECT_EQ(code, 0);
    }
}

TEST_F(SqlitePrefsTest, FullStoreRefusesWritesAndKeepsWhatWasWritten) {
    SqlitePrefs::Options options;
    // At 4096 bytes a page, eight pages are 32768 bytes. At most 32 values of 1000 bytes could
    // fit, so the loop of 100 is bound to meet a refusal.
    options.maxPageCount = 8;
    std::vector<std::string> written;
    std::string refused;
    {
        auto store = SqlitePrefs::Open(dir.path(), options);
        ASSERT_NE(store, nullptr);
        LogCapture log;
        // Stops at the first refusal, so exactly one error is expected and written holds just the
        // accepted keys.
        for (int i = 0; i < 100 && refused.empty(); ++i) {
            const std::string key = "Key" + std::to_string(i);
            if (store->SetString(key, std::string(1000, 'x'))) {
                written.push_back(key);
            } else {
                refused = key;
            }
        }
        ASSERT_FALSE(refused.empty());
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("'" + refused + "'"));
        EXPECT_TRUE(log.Contains("full"));
        EXPECT_EQ(store->GetString(refused, "none"), "none");
        EXPECT_EQ(store->All().size(), written.size());
        EXPECT_TRUE(store->SetString(written[0], "short"));  // an update in place still fits
    }
    // Reads the file anew: the accepted keys are there, the update in place was kept, and the
    // refused key left no row.
    auto store = SqlitePrefs::Open(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->All().size(), written.size());
    EXPECT_EQ(store->GetString(written[0], ""), "short");
    EXPECT_EQ(store->GetString(refused, "none"), "none");
}

// A set that does not fit is refused whole: not its first entries alone.
TEST_F(SqlitePrefsTest, ASetAllThatDoesNotFitChangesNothing) {
    SqlitePrefs::Options options;
    options.maxPageCount = 8;
    std::vector<PrefEntry> set;
    // As the test before shows, some values of this size do fit in eight pages. Rows committed one
    // by one would therefore leave the first few behind.
    for (int i = 0; i < 20; ++i) set.push_back(PrefEntry::Text("Key" + std::to_string(i), std::string(1000, 'x')));
    {
        auto store = SqlitePrefs::Open(dir.path(), options);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("Cash", 10));
        LogCapture log;
        EXPECT_FALSE(store->SetAll(set));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The set fails as one write, so there is one error giving the number of keys and not one
        // for each key.
        EXPECT_TRUE(log.Contains("could not store 20 keys"));
        EXPECT_EQ(store->All().size(), 1u);
        EXPECT_TRUE(store->SetInt("Cash", 11));  // the store still takes writes
    }
    auto store = SqlitePrefs::Open(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->All().size(), 1u);
    EXPECT_EQ(store->GetInt("Cash", 0), 11);
}

// The operating system refuses the write (file size limit: what a full
// disk looks like to SQLite). Exit code: writes that went through.
TEST_F(SqlitePrefsTest, WriteErrorFromTheSystemIsReportedNotCommitted) {
    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and not in the test runner.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqlitePrefs::Open(dir.path());
        if (!store) ::_exit(200);
        // By default this signal kills a process that writes past its limit. Ignored, the write
        // fails with an error that SQLite can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 KiB per file, set after the open so that creating the store isn't affected. The loop
        // offers 150 values of 3000 bytes, 450000 in all, far more than that.
        rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(201);
        LogCapture log;
        // The index of the refused key becomes the exit code, so the bound must stay below 200,
        // where the failure codes begin.
        for (int i = 0; i < 150; ++i) {
            const std::string key = "Key" + std::to_string(i);
            if (!store->SetString(key, std::string(3000, 'x'))) {
                if (store->GetString(key, "none") != "none") ::_exit(202);
                if (log.Count(LogLevel::Error) != 1 || !log.Contains("'" + key + "'")) ::_exit(203);
                ::_exit(i);
            }
        }
        ::_exit(204);
    }
    const int written = Wait(child);
    // A child killed by a signal gives a negative number and fails here; a failure code of 200 or
    // more fails at the next line.
    ASSERT_GT(written, 0);
    ASSERT_LT(written, 150);
    auto store = SqlitePrefs::Open(dir.path());
    ASSERT_NE(store, nullptr);
    // Writes up to the refused one were numbered from 0, so the index equals the number accepted.
    // If the child exits with 12, Key0 to Key11 must exist and Key12 must not.
    EXPECT_EQ(store->All().size(), static_cast<std::size_t>(written));
    EXPECT_EQ(store->GetString("Key" + std::to_string(written), "none"), "none");
}

// A process that dies right after a write returns leaves the value behind.
TEST_F(SqlitePrefsTest, WritesSurviveTheProcessDying) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "exited");
        test::TempDir data;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = SqlitePrefs::Open(data.path());
            // Cash is written twice, so the value read back also shows that the later of two
            // commits wins when the log is recovered.
            if (!store || !store->SetInt("Cash", 1234) || !store->SetFloat("Sens", 0.75f) ||
                !store->SetString("Name", "Ann") || !store->SetInt("Cash", 1235)) {
                ::_exit(1);
            }
            if (killed) ::raise(SIGKILL);
            ::_exit(0);  // no destructor, no checkpoint
        }
        EXPECT_EQ(Wait(child), killed ? -SIGKILL : 0);
        // The child never closed its store, so this open depends on the commits left in the log.
        auto store = SqlitePrefs::Open(data.path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Cash", 0), 1235);
        EXPECT_EQ(store->GetFloat("Sens", 0.0f), 0.75f);
        EXPECT_EQ(store->GetString("Name", ""), "Ann");
    }
}

// A batch is on disk whole once it ends, and not at all before.
TEST_F(SqlitePrefsTest, ABatchSurvivesAKillWholeOrNotAtAll) {
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "killed after the batch ended" : "killed inside the batch");
        test::TempDir data;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = SqlitePrefs::Open(data.path());
            // Committed before the batch begins, this is the value that must come back when the
            // batch is lost.
            if (!store || !store->SetInt("Cash", 1)) ::_exit(1);
            store->BeginBatch();
            // The writes report success before anything is committed, and a SetAll inside a batch
            // joins it instead of committing by itself.
            if (!store->SetInt("Cash", 2) || !store->SetInt("Star", 3) ||
                !store->SetAll({PrefEntry::Text("Name", "Ann")})) {
                ::_exit(2);
            }
            if (ended && !store->EndBatch()) ::_exit(3);
            ::raise(SIGKILL);
        }
        EXPECT_EQ(Wait(child), -SIGKILL);
        auto store = SqlitePrefs::Open(data.path());
        ASSERT_NE(store, nullptr);
        // Killed inside the batch, the store has Cash at 1 and the other two keys missing; killed
        // after it, all three new values are there.
        EXPECT_EQ(store->GetInt("Cash", 0), ended ? 2 : 1);
        EXPECT_EQ(store->GetInt("Star", 0), ended ? 3 : 0);
        EXPECT_EQ(store->GetString("Name", "none"), ended ? "Ann" : "none");
    }
}

// A batch whose commit is refused leaves the store, and every read of it,
// as before the batch.
TEST_F(SqlitePrefsTest, ARefusedBatchPutsBackWhatItReplaced) {
    SqlitePrefs::Options options;
    options.maxPageCount = 8;
    {
        auto store = SqlitePrefs::Open(dir.path(), options);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("Cash", 10));
        LogCapture log;
        store->BeginBatch();
        EXPECT_TRUE(store->SetInt("Cash", 11));
        // Writes in a batch are accepted even past the page limit. The refusal comes from
        // EndBatch, so its result has to be checked.
        for (int i = 0; i < 20; ++i) EXPECT_TRUE(store->SetString("Key" + std::to_string(i), std::string(1000, 'x')));
        EXPECT_EQ(store->GetInt("Cash", 0), 11);
        EXPECT_FALSE(store->EndBatch());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // Cash and the 20 text keys make 21; the batch is reported once, as a whole.
        EXPECT_TRUE(log.Contains("could not store 21 keys"));
        // Reads saw 11 during the batch, so the refusal must bring back the replaced value as well
        // as drop the new keys.
        EXPECT_EQ(store->GetInt("Cash", 0), 10);
        EXPECT_EQ(store->GetString("Key0", "none"), "none");
        EXPECT_EQ(store->All().size(), 1u);
        EXPECT_TRUE(store->SetInt("Cash", 12));  // and takes writes again
    }
    auto store = SqlitePrefs::Open(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Cash", 0), 12);
    EXPECT_EQ(store->All().size(), 1u);
}

// Writes leave every sync to the worker: none of them asks the disk for
// one, not even past the log length at which SQLite would fold the log in
// by itself. Sync() then puts all of it on the disk, folding the long log.
TEST_F(SqlitePrefsTest, WritesNeverWaitForASync) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Installed before the open so that the store's files go through the counting layer, and
        // in a child so that the other tests keep the normal one.
        test::CrashVfs::Install(0, false);
        auto store = SqlitePrefs::Open(dir.path());
        if (!store) ::_exit(1);
        // Opening may sync by itself, so only the difference from this number counts.
        const int before = test::CrashVfs::syncs();
        for (int i = 0; i < 1500; ++i) {
            // 1500 separate commits go past the 1000 pages at which SQLite by default folds the
            // log into the database. Only 50 keys are used, and Key49 is last written with 1499.
            if (!store->SetInt("Key" + std::to_string(i % 50), i)) ::_exit(2);
        }
        if (!store->SetAll({PrefEntry::Int("Cash", 5), PrefEntry::Int("Star", 1)})) ::_exit(3);
        store->BeginBatch();
        store->SetInt("Medal", 2);
        if (!store->EndBatch()) ::_exit(4);
        if (test::CrashVfs::syncs() != before) ::_exit(10 + test::CrashVfs::syncs() - before);
        if (!store->Sync()) ::_exit(11);
        if (test::CrashVfs::syncs() == before) ::_exit(12);  // the fold synced the main file
        ::_exit(0);
    }
    EXPECT_EQ(Wait(child), 0);
    auto store = SqlitePrefs::Open(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Key49", 0), 1499);
    EXPECT_EQ(store->GetInt("Medal", 0), 2);
}

// Drives the syncer without a database: the log is a path that doesn't exist at first, and folding
// is a callback that counts its calls and reports success.
TEST(LogSyncer, ALogThatCannotBeSyncedIsReportedOnceOnTheCallersThread) {
    test::TempDir dir;
    int folds = 0;
    LogCapture log;
    {
        LogSyncer syncer(dir.path() / "missing-wal", [&](std::string&) { return ++folds > 0; });
        syncer.Committed(1);
        EXPECT_FALSE(syncer.SyncNow());
        syncer.Committed(2);
        EXPECT_FALSE(syncer.SyncNow());
        EXPECT_EQ(folds, 0);  // nothing folds a log that is not on the disk
        // Two syncs have failed by now for the same cause, yet only the first was logged.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("cannot open " + (dir.path() / "missing-wal").string()));

        test::WriteBytes(dir.path() / "missing-wal", "frames");
        // Once the log exists, a commit at the folding threshold makes the next SyncNow do both
        // steps: one sync, then one fold.
        syncer.Committed(LogSyncer::kFoldWhenAsked);
        EXPECT_TRUE(syncer.SyncNow());
        EXPECT_EQ(syncer.syncs(), 1u);
        EXPECT_EQ(folds, 1);
        EXPECT_TRUE(syncer.SyncNow());  // nothing new: no second sync
        EXPECT_EQ(syncer.syncs(), 1u);
    }
    // The capture outlives the syncer, so this also shows that its destruction logs nothing more.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// The dump's snapshot reads what a live store has written, its log's
// commits included, without taking the store from it.
TEST_F(SqlitePrefsTest, SnapshotReadsALiveStoreAndLeavesItWorking) {
    std::string error;
    // A folder without a store gives an empty list, not a failure; a failure would be a missing
    // result with the reason in error.
    auto none = SqlitePrefs::Snapshot(dir.path(), error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(fs::exists(file()));  // a dump makes no store

    auto live = SqlitePrefs::Open(dir.path());
    ASSERT_NE(live, nullptr);
    // 300 writes go to 40 keys; with Cash and Name the snapshot must hold 42 entries.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(live->SetInt("Key" + std::to_string(i % 40), i));
    ASSERT_TRUE(live->SetAll({PrefEntry::Int("Cash", 500), PrefEntry::Text("Name", "Ann")}));
    auto seen = SqlitePrefs::Snapshot(dir.path(), error);
    ASSERT_TRUE(seen) << error;
    EXPECT_EQ(seen->size(), 42u);
    std::vector<PrefEntry> all = live->All();
    ASSERT_EQ(seen->size(), all.size());
    // Compares position by position, so the snapshot must list entries in the same order as All().
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ((*seen)[i].key, all[i].key);
        EXPECT_EQ(FormatPrefValue((*seen)[i]), FormatPrefValue(all[i]));
    }

    ASSERT_TRUE(live->SetInt("Cash", 501));  // the game keeps writing
    seen = SqlitePrefs::Snapshot(dir.path(), error);
    ASSERT_TRUE(seen) << error;
    // Cash comes first although the Key entries were written before it, so the position doesn't
    // follow the order of writing.
    EXPECT_EQ(FormatPrefValue(seen->at(0)), "501");
    // Closed first, because the store holds its file exclusively and the open below would be
    // refused.
    live.reset();
    auto reopened = SqlitePrefs::Open(dir.path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Cash", 0), 501);
    EXPECT_EQ(AsideCount(dir.path()), 0);
}

TEST_F(SqlitePrefsTest, SnapshotOfADamagedStoreFailsAndLeavesTheFileAlone) {
    // The temporary stream is flushed and closed at the end of the statement, so the bytes are in
    // the file before the snapshot reads it.
    std::ofstream(file()) << "not a database at all, just some bytes of junk";
    std::string error;
    LogCapture quiet;
    // Unlike Open(), a snapshot neither moves a damaged file aside nor starts a new one; it gives
    // no result and puts the reason in error.
    EXPECT_FALSE(SqlitePrefs::Snapshot(dir.path(), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_EQ(AsideCount(dir.path()), 0);
    EXPECT_EQ(test::ReadBytes(file()), "not a database at all, just some bytes of junk");
}

}  // namespace
}  // namespace tw
