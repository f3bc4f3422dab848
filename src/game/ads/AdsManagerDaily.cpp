// Daily-reward prizes: the calendar's record for the claimed day, paid by
// its unit name, compared exactly; any other unit pays nothing.
#include <cstdint>
#include <limits>

#include "game/ads/AdsManager.h"
#include "game/state/GameEconomy.h"
#include "game/state/StaticKey.h"
#include "platform/DailyReward.h"
#include "platform/PlayerPrefs.h"

void AdsManager::OnClaimPrizeDailyRewards(int day) {
    const tw::daily::RewardRecord& reward = tw::daily::Rewards().GetReward(day);
    if (reward.unit == "Cash") Economy().AddCash(reward.amount);
    if (reward.unit == "Medals") Economy().AddMedal(reward.amount);
    if (reward.unit == "Garnade") {
        // Never decreased, so it stops at the largest stored int.
        const std::int64_t sum = std::int64_t{tw::PlayerPrefs::GetInt(StaticKey::DailyRewardGrenade, 0)} + reward.amount;
        const std::int64_t kept = sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max() : sum;
        tw::PlayerPrefs::SetInt(StaticKey::DailyRewardGrenade, static_cast<int>(kept));
    }
}
