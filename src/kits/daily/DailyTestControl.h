#pragma once
// Controls of the daily-reward package for tests and the script driver,
// on the running engine's package:
//   daily claim     Claim (the calendar panel's claim button)
//   clock days N    MoveClockDays
#include <cstdint>
#include <functional>

namespace tw::daily::control {

// Today's claim; false when it is already taken.
bool Claim();
// Moves the calendar clock N whole days forward (back when negative).
void MoveClockDays(std::int64_t days);
// A clock of its own giving days since 1970-01-01 (tests).
void SetClock(std::function<std::int64_t()> clock);

}  // namespace tw::daily::control
