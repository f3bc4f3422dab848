#pragma once
// Keeps a second Tarnwick off the same data folder: an exclusive flock on
// DATA/.lock, held while this object lives.
#include <filesystem>
#include <string>

namespace tw {

class DataDirLock {
public:
    enum class Status { Held, InUse, Failed };

    // Creates the folder (and its parents) when missing, then takes the lock
    // without waiting.
    explicit DataDirLock(std::filesystem::path dataDir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    Status status() const { return status_; }
    bool held() const { return status_ == Status::Held; }
    // Why the lock is not held, for the user; empty while held.
    const std::string& error() const { return error_; }
    const std::filesystem::path& lockPath() const { return lockPath_; }

private:
    std::filesystem::path dataDir_;
    std::filesystem::path lockPath_;
    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string error_;
};

}  // namespace tw
