#pragma once
// One day of the daily-reward calendar. The unit is kept as written: the
// claim grants only the units it knows ("Cash", "Medals", "Garnade").
#include <string>

struct DailyRewardDay {
    std::string unit;
    int amount = 0;
};
