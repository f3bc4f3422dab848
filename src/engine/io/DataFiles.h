#pragma once
// Where this engine's persistent data folder is (the game reads it through
// platform/Files.h). Unset, every file operation fails.
#include <filesystem>

#include "platform/Files.h"

namespace tw {
class Engine;
namespace Files {
void SetPersistentDataPath(Engine& engine, const std::filesystem::path& folder);
}
}  // namespace tw
