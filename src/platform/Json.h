#pragma once
// The JSON reader the game uses for its content and downloaded documents.
#include <nlohmann/json.hpp>

namespace tw {
using Json = nlohmann::json;
}  // namespace tw
