/*
 * Reads one asset under the root as raw bytes, or gives nothing for a refused name or failed read.
 */
#include "engine/app/FileAssets.h"

#include <fstream>
#include <sstream>

namespace tw {

std::optional<std::string> FileAssets::ReadText(std::string_view name) const {
    std::filesystem::path rel(name);
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel) {
        // Whole parts are compared: "a..b" passes, "a/../b" does not.
        if (part == "..") return std::nullopt;
    }
    std::ifstream in(root_ / rel, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace tw
