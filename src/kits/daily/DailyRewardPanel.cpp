/*
 * Builds its text and button state from the shared reward calendar on each refresh and keeps no
 * copy, so a claim made elsewhere shows at the next Update.
 */
#include "kits/daily/DailyRewardPanel.h"

#include "platform/DailyReward.h"

namespace tw::daily {

void DailyRewardPanel::Bind(Operations<DailyRewardPanel>& ops) {
    ops.Add("Claim", &DailyRewardPanel::Claim).Add("Close", &DailyRewardPanel::Close);
}

std::string DailyRewardPanel::Describe() {
    const DailyRewards& rewards = Rewards();
    // An empty calendar leaves here, before a day or reward is asked of it.
    if (rewards.DayCount() == 0) return "No daily rewards";
    const int day = rewards.NextDay();
    const RewardRecord& r = rewards.GetReward(day);
    std::string text = "Day " + std::to_string(day) + ": " + std::to_string(r.amount) + " " + r.unit;
    return rewards.CanClaim() ? text : "Claimed today. Next: " + text;
}

void DailyRewardPanel::Claim() {
    Rewards().Claim();
    Refresh();
}

void DailyRewardPanel::Refresh() {
    if (ui::Text* t = dayText.get()) t->text = Describe();
    if (ui::Button* b = claimButton.get()) b->interactable = Rewards().CanClaim();
}

}  // namespace tw::daily
