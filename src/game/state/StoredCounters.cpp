#include "game/state/StoredCounters.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/PlayerPrefs.h"

namespace StoredCounters {

void Add(std::string_view key, std::int64_t amount) {
    // A stored counter holds 32 bits: a sum beyond them stops at the limit
    // rather than wrapping round to the other sign.
    const std::int64_t sum = std::int64_t{tw::PlayerPrefs::GetInt(key, 0)} + amount;
    tw::PlayerPrefs::SetInt(key, static_cast<int>(std::clamp<std::int64_t>(
                                     sum, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max())));
}

void KeepLargest(std::string_view key, float value) {
    if (value > tw::PlayerPrefs::GetFloat(key, 0.0f)) tw::PlayerPrefs::SetFloat(key, value);
}

bool AtLeast(std::string_view key, int amount) { return tw::PlayerPrefs::GetInt(key, 0) >= amount; }

}  // namespace StoredCounters
