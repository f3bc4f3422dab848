#pragma once
// Moving a damaged file out of the way without losing it.
#include <chrono>
#include <filesystem>
#include <string>

namespace tw {

struct MoveAsideResult {
    bool moved = false;
    std::filesystem::path movedTo;  // the new path of the main file
    std::string error;
};

// Renames `file` to "<file>.corrupt-<UTC YYYYMMDDTHHMMSSZ>", with "-1", "-2"...
// appended while that name is taken; SQLite's "-wal" and "-shm" companions
// move along under the new name. Nothing is overwritten or deleted.
MoveAsideResult MoveAside(const std::filesystem::path& file,
                          std::chrono::system_clock::time_point now);

// "20240131T235959Z".
std::string UtcStamp(std::chrono::system_clock::time_point when);

}  // namespace tw
