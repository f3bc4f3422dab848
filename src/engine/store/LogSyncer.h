#pragma once
// Puts the store's log on the disk from a worker thread, so no write waits
// for the disk: the log is synced at least every half second while it holds
// unsynced commits, soon after Request(), and once more when the syncer
// stops. After a sync it may fold the log into the main file (`fold`).
//
// Threads. The commit count and the log's length are atomics the main
// thread bumps from the commit hook; everything else the worker reads or
// writes is guarded by mutex_, except the log's descriptor, which only the
// worker touches. The worker syncs through its own descriptor of the log
// file, never through SQLite, so it never races the connection; the one
// SQLite call it makes is inside `fold`, which takes the lock the store
// holds around every other use of its connection.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw {

class LogSyncer {
public:
    // Log lengths, in frames (one store page each), from which the worker
    // folds the log in: after a requested sync, and after any sync.
    static constexpr int kFoldWhenAsked = 1000;
    static constexpr int kFoldAlways = 8000;

    // `fold` runs on the worker: true when the log was folded in, else
    // false with the reason in its argument.
    using Fold = std::function<bool(std::string& error)>;
    LogSyncer(std::filesystem::path log, Fold fold);
    // Stops the worker after a last sync of whatever is unsynced.
    ~LogSyncer();
    // The same, before destruction; later calls do nothing.
    void Stop();
    LogSyncer(const LogSyncer&) = delete;
    LogSyncer& operator=(const LogSyncer&) = delete;

    // A commit is in the log (main thread, from the commit hook; two atomic
    // stores, no lock, no system call). `logFrames`: the log's length now.
    void Committed(int logFrames) {
        logFrames_.store(logFrames, std::memory_order_relaxed);
        commits_.fetch_add(1, std::memory_order_release);
    }
    // A sync soon, not waited for.
    void Request();
    // Logs what went wrong on the worker since the last call (main thread:
    // the log is not for other threads). Costs one atomic load when nothing did.
    void ReportFailures() {
        if (failed_.load(std::memory_order_relaxed)) LogFailures();
    }
    // Waits for a sync covering every commit so far; false when the system
    // refused it.
    bool SyncNow();

    // Syncs that reached the disk, for tests and benchmarks.
    std::uint64_t syncs() const { return syncs_.load(std::memory_order_relaxed); }

private:
    void Run();
    // One sync of the log (worker only); false with the reason in `error`.
    bool SyncLog(std::string& error);
    void LogFailures();

    const std::filesystem::path log_;
    const Fold fold_;
    std::atomic<std::uint64_t> commits_{0};
    std::atomic<int> logFrames_{0};
    std::atomic<std::uint64_t> syncs_{0};

    std::mutex mutex_;
    std::condition_variable wake_;   // the worker: a request, or stop
    std::condition_variable done_;   // SyncNow: a round ended
    bool requested_ = false;
    bool stopping_ = false;
    std::uint64_t synced_ = 0;       // commits known to be on the disk
    std::uint64_t roundsStarted_ = 0;
    std::uint64_t roundsEnded_ = 0;
    std::vector<std::string> failures_;  // for ReportFailures
    std::atomic<bool> failed_{false};

    int fd_ = -1;                        // the log, opened by the worker
    bool failing_ = false;               // one report per run of failures
    std::thread worker_;
};

}  // namespace tw
