#pragma once
// The calendar day on this machine's clock and time zone.
#include <cstdint>

namespace tw::daily {

// Days since 1970-01-01 in local time.
std::int64_t LocalDaysSinceEpoch();

}  // namespace tw::daily
