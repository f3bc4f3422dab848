#pragma once
// Read-only access to the game's shipped data (assets/), by a relative name
// such as "content/stories.json". The game never sees a machine path.
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class Assets {
public:
    virtual ~Assets() = default;
    // The whole file, or nothing when it is missing or unreadable.
    virtual std::optional<std::string> ReadText(std::string_view name) const = 0;
};

}  // namespace tw
