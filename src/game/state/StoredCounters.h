#pragma once
// Read-modify-write steps on stored numbers, shared by the balances, the
// lifetime statistics and the level's own counters.
#include <cstdint>
#include <string_view>

namespace StoredCounters {

// Adds `amount` to a stored int (absent reads as 0); 32-bit, wrapping like
// the stored value it is.
void Add(std::string_view key, std::int64_t amount);
// Stores `value` only when it is strictly greater than the stored float.
void KeepLargest(std::string_view key, float value);
// The stored int (absent reads as 0) is at least `amount`.
bool AtLeast(std::string_view key, int amount);

}  // namespace StoredCounters
