/*
 * Starts xdg-open, found through PATH, on one link and reports only whether it started.
 */
#include "engine/app/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

extern char** environ;

namespace tw {

bool OpenWithDesktop(std::string_view url) {
    std::string program = "xdg-open";
    std::string link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The thread copies pid, because this function returns while waitpid may still be blocking.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace tw
