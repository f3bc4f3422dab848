#pragma once
// Read-modify-write steps on stored numbers, shared by the balances, the
// lifetime statistics and the level's own counters.
#include <cstdint>
#include <string_view>

namespace StoredCounters {

// Adds `amount` to a stored int (absent reads as 0); a sum beyond 32 bits
// stops at the limit instead of wrapping. The one way a balance (cash,
// medals, stars, grenades, armor) or TotalMedals changes after the first run
// (scripts/check-balances holds every other code to reads).
void Add(std::string_view key, std::int64_t amount);
// Stores `value` only when it is strictly greater than the stored float.
void KeepLargest(std::string_view key, float value);
// The stored int (absent reads as 0) is at least `amount`.
bool AtLeast(std::string_view key, int amount);

}  // namespace StoredCounters
