#pragma once
// Holds back what system libraries print straight to stderr while SDL
// probes for a display and a sound device (Wayland's and ALSA's complaints
// on a machine without them): the game reports such failures in one line
// of its own.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace tw::backend {

class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace tw::backend
