#pragma once
// The calendar of day records, from content/daily_rewards.json:
// {"days": [{"unit": "Cash", "amount": 200}, ...]}.
#include <string>
#include <vector>

#include "platform/DailyReward.h"
#include "platform/Json.h"

namespace tw {
class Assets;
}

namespace tw::daily {

inline constexpr const char* kCalendarFile = "content/daily_rewards.json";

// The records, or an empty calendar and one error line naming the file and
// the first fault ("content/daily_rewards.json: days[2].amount: ...").
std::vector<RewardRecord> ParseCalendar(const Json& doc);
std::vector<RewardRecord> LoadCalendar(const Assets* assets);

}  // namespace tw::daily
