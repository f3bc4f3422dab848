#pragma once
// The assets doubles every test uses: files held in memory, so a test can
// break one of them, and the shipped folder, found as the game finds it.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/FileAssets.h"
#include "platform/Assets.h"

namespace tw::test {

class MemoryAssets final : public Assets {
public:
    std::map<std::string, std::string, std::less<>> files;

    std::optional<std::string> ReadText(std::string_view name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

// The shipped assets folder: $TARNWICK_ASSETS (ctest sets it to this
// checkout's assets/), else this checkout's.
inline std::filesystem::path ShippedAssetsDir() {
    if (const char* env = std::getenv("TARNWICK_ASSETS"); env && *env) return env;
    return std::filesystem::path(TW_SOURCE_DIR) / "assets";
}

inline FileAssets ShippedAssets() { return FileAssets(ShippedAssetsDir()); }

}  // namespace tw::test
