#pragma once
// Files of the app's persistent data folder. Paths are the data folder's
// path (PersistentDataPath) joined with "/" and a name; anything that
// resolves outside the folder is refused. Writes go through a temporary
// file and a rename, so a crash never leaves half a file. Failures throw
// FileError with a one-line message. Implemented in engine/io/.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw {

class Engine;

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Files {
// The persistent data folder, "" when this run has none (then every
// operation fails).
std::string PersistentDataPath(Engine& engine);
bool DirectoryExists(Engine& engine, std::string_view path);
void CreateDirectory(Engine& engine, std::string_view path);
bool Exists(Engine& engine, std::string_view path);
std::string ReadAllBytes(Engine& engine, std::string_view path);
// Replaces any earlier file of that name, atomically.
void WriteAllBytes(Engine& engine, std::string_view path, std::string_view bytes);
}  // namespace Files

}  // namespace tw
