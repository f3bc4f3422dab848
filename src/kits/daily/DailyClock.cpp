#include "kits/daily/DailyClock.h"

#include <ctime>

namespace tw::daily {

std::int64_t LocalDaysSinceEpoch() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return static_cast<std::int64_t>(now) / 86400;
    // The local date, counted as a UTC date would be.
    std::int64_t seconds = static_cast<std::int64_t>(now) + local.tm_gmtoff;
    return seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
}

}  // namespace tw::daily
