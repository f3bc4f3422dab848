/*
 * Formats the seconds left as clock text; zero, negative and NaN input all read 00:00.
 */
#include "game/level/LevelClock.h"

#include <cmath>
#include <cstdio>

namespace LevelClock {

std::string Format(float secondsLeft) {
    if (!(secondsLeft > 0)) return "00:00";
    double total = secondsLeft;
    long long minutes = static_cast<long long>(std::floor(total / 60.0));
    double rest = std::fmod(total, 60.0);
    long long seconds = static_cast<long long>(std::nearbyint(rest));  // default rounding: half to even
    // Rounding can reach 60: 119.6 s would read 01:60 without this carry, and becomes 02:00.
    if (seconds == 60) {
        seconds = 0;
        ++minutes;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, seconds);
    return buf;
}

}  // namespace LevelClock
