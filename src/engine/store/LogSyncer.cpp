/*
 * Runs a worker thread in rounds: each reads the commit count, syncs the log if that count differs
 * from the last synced one, may fold, then publishes the result under the mutex and wakes waiters.
 * Callers bump the count without a lock, and Request and SyncNow cut the worker's wait short.
 * Errors queue up until a caller's thread logs them.
 */
#include "engine/store/LogSyncer.h"

#include "platform/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tw {
namespace {

// Half the promised second, so a commit waits at most about one period
// plus a sync before it is on the disk.
constexpr auto kPeriod = std::chrono::milliseconds(500);

std::string SystemError(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

// worker_ is declared last, so the mutex, flags and path that Run reads exist before the thread
// starts.
LogSyncer::LogSyncer(std::filesystem::path log, Fold fold)
    : log_(std::move(log)), fold_(std::move(fold)), worker_([this] { Run(); }) {}

LogSyncer::~LogSyncer() { Stop(); }

void LogSyncer::Stop() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
    // The join comes first: after it the worker no longer uses the descriptor, and the last
    // round's errors are already queued.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    LogFailures();
}

void LogSyncer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
    ReportFailures();
}

bool LogSyncer::SyncNow() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = commits_.load(std::memory_order_acquire);
    if (synced_ >= target) return true;
    requested_ = true;
    wake_.notify_one();
    // A round under way may have read the count before these commits; the
    // next one to start has not.
    const std::uint64_t next = roundsStarted_ + 1;
    // With round 4 under way, next is 5: the wait outlasts round 4 unless that already covers the
    // target, and ends with round 5 even if its sync fails.
    done_.wait(lock, [&] { return synced_ >= target || roundsEnded_ >= next; });
    const bool synced = synced_ >= target;
    lock.unlock();
    LogFailures();
    return synced;
}

void LogSyncer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, kPeriod, [this] { return requested_ || stopping_; });
        const bool asked = requested_;
        const bool last = stopping_;
        requested_ = false;
        ++roundsStarted_;
        // Read before the sync, so a commit landing while it runs is left for a later round.
        const std::uint64_t target = commits_.load(std::memory_order_acquire);
        // A request with nothing new still enters, for the chance to fold.
        if (target != synced_ || asked) {
            lock.unlock();
            std::string error;
            const bool ok = target == synced_ || SyncLog(error);
            // A fold that fails costs only a longer log: it is reported, and
            // the sync still counts.
            std::string foldError;
            const int frames = logFrames_.load(std::memory_order_relaxed);
            // A log of 1500 frames is folded only after a request, one of 8000 after any good
            // sync, and neither in the last round.
            if (ok && !last && (frames >= kFoldAlways || (asked && frames >= kFoldWhenAsked))) {
                if (fold_(foldError)) logFrames_.store(0, std::memory_order_relaxed);
            }
            lock.lock();
            if (ok) {
                if (target > synced_) synced_ = target;
                failing_ = false;
            } else if (!failing_) {
                failing_ = true;
                failures_.push_back(error + "; writes are kept, but a power cut may lose them");
            }
            if (!foldError.empty()) failures_.push_back(std::move(foldError));
            if (!failures_.empty()) failed_.store(true, std::memory_order_relaxed);
        }
        ++roundsEnded_;
        done_.notify_all();
        if (last) return;
    }
}

bool LogSyncer::SyncLog(std::string& error) {
    if (fd_ < 0) {
        fd_ = ::open(log_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            error = SystemError("cannot open", log_);
            return false;
        }
        // The log's name in its folder, in case the log is new.
        const std::filesystem::path folder = log_.parent_path().empty() ? "." : log_.parent_path();
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    if (::fdatasync(fd_) != 0) {
        error = SystemError("cannot sync", log_);
        return false;
    }
    syncs_.fetch_add(1, std::memory_order_relaxed);
    return true;
}

// Swaps the list out under the lock, so the worker is not held up while the messages are written.
void LogSyncer::LogFailures() {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(mutex_);
        failures.swap(failures_);
        failed_.store(false, std::memory_order_relaxed);
    }
    for (const std::string& failure : failures) {
        Log::Error("prefs: " + failure);
    }
}

}  // namespace tw
