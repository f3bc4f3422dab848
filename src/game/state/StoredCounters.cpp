#include "game/state/StoredCounters.h"

#include "platform/PlayerPrefs.h"

namespace StoredCounters {

void Add(std::string_view key, std::int64_t amount) {
    const std::int64_t sum = std::int64_t{tw::PlayerPrefs::GetInt(key, 0)} + amount;
    tw::PlayerPrefs::SetInt(key, static_cast<int>(static_cast<std::uint32_t>(sum)));
}

void KeepLargest(std::string_view key, float value) {
    if (value > tw::PlayerPrefs::GetFloat(key, 0.0f)) tw::PlayerPrefs::SetFloat(key, value);
}

bool AtLeast(std::string_view key, int amount) { return tw::PlayerPrefs::GetInt(key, 0) >= amount; }

}  // namespace StoredCounters
