#include "engine/app/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw {

DataDirLock::DataDirLock(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), lockPath_(dataDir_ / ".lock") {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        error_ = "cannot create data folder " + dataDir_.string() + ": " + ec.message();
        return;
    }
    // Close-on-exec: a browser or helper we start must not keep the folder
    // locked after we exit. No-follow: the lock is our own file, not a link.
    fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) {
        // A read-only folder: flock needs no write access to an existing lock.
        fd_ = ::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd_ < 0) {
        error_ = "cannot open lock " + lockPath_.string() + ": " + std::strerror(errno);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        if (err == EWOULDBLOCK) {
            status_ = Status::InUse;
            error_ = "data folder " + dataDir_.string() + " is in use by another Tarnwick (lock " +
                     lockPath_.string() + ")";
        } else {
            error_ = "cannot lock " + lockPath_.string() + ": " + std::strerror(err);
        }
        return;
    }
    status_ = Status::Held;
}

DataDirLock::~DataDirLock() {
    // Closing releases the lock; the file stays so the next start reuses it.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tw
