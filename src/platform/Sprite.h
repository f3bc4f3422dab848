#pragma once
// A picture reference: content names pictures, the renderer resolves them.
#include <string>

namespace tw {

struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace tw
