/*
 * Sets a damaged store file aside by renaming it and its companions to one free, time-stamped
 * name. The name is settled first, for all three files together; then the companions move and the
 * main file follows, with the first error ending the work.
 */
#include "engine/store/MoveAside.h"

#include <array>
#include <ctime>
#include <system_error>

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 2> kCompanions = {"-wal", "-shm"};

// += joins without a separator, where / would make a child path.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Taken also by a dangling symlink: rename would replace it.
bool Taken(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The companions' names must be free too, as rename silently replaces an existing file on POSIX.
bool NameFree(const fs::path& candidate) {
    if (Taken(candidate)) return false;
    for (const char* companion : kCompanions) {
        if (Taken(WithSuffix(candidate, companion))) return false;
    }
    return true;
}

}  // namespace

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[32];
    std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(buffer, length);
}

MoveAsideResult MoveAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    MoveAsideResult result;
    const fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp(now));
    fs::path target = base;
    // If base and base-1 are taken, the target becomes base-2; the number is added to base each
    // time, so suffixes do not pile up.
    for (int n = 1; !NameFree(target); ++n) {
        target = WithSuffix(base, "-" + std::to_string(n));
    }

    // Companions first: a stale -wal left beside a fresh store would be
    // replayed into it.
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        // A missing companion is skipped, not treated as an error.
        if (!Taken(from)) continue;
        std::error_code ec;
        fs::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            result.error = "cannot rename " + from.string() + ": " + ec.message();
            return result;
        }
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        result.error = "cannot rename " + file.string() + ": " + ec.message();
        return result;
    }
    result.moved = true;
    result.movedTo = target;
    return result;
}

}  // namespace tw
