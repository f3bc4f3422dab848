// Rewarded videos: the request stores its kind first; a video watched to
// the end grants the kind stored at that moment and shows the confirmation.
#include "game/ads/AdsManager.h"
#include "game/ads/RewardedVideoSuccessScreen.h"
#include "game/state/GameEconomy.h"
#include "platform/Log.h"

// The callback holds a Ref and looks the manager up when the video ends, so a manager that is gone
// by then is skipped instead of called.
std::function<void(bool)> AdsManager::RewardedCallback() {
    return [self = tw::Ref<AdsManager>(this)](bool completed) {
        if (AdsManager* m = self.get()) m->onRewardedVideoFinished(completed);
    };
}

void AdsManager::ShowRewardedVideo(RewardType rType) {
    // Stored even when no video turns out to be available. A later request overwrites it, and the
    // grant reads the field only when a video finishes.
    currentRewardType = rType;
    auto& ads = tw::ads::Package();
    if (!ads.IsRewardVideoAvailable()) return;
    ads.ShowRewardedVideo(RewardedCallback());
}

void AdsManager::ShowRewardedVideo_FB(RewardType rType) {
    currentRewardType = rType;
    auto& ads = tw::ads::Package();
    // No Facebook network, or none loaded: the package's ordinary choice.
    if (FacebookHasAd(ads.AllRewardedAdvertisers(), &tw::ads::NetworkHandle::IsRewardedVideoAvailable)) {
        ads.ShowRewardedVideo(tw::ads::kFacebook, RewardedCallback());
    } else {
        ads.ShowRewardedVideo(RewardedCallback());
    }
}

bool AdsManager::CheckRewardedVideoAvaliable() const { return tw::ads::Package().IsRewardVideoAvailable(); }

void AdsManager::onRewardedVideoFinished(bool completed) {
    // A video closed early grants nothing and shows no confirmation.
    if (!completed) return;
    // The reward is paid before the screen is looked up, so a missing screen raises an error but
    // does not cost the player the reward.
    GrantReward(currentRewardType);
    RewardedVideoSuccessScreen* screen = RewardedVideoSuccessScreen::instance();
    if (!screen) throw tw::MissingObject("no RewardedVideoSuccessScreen to confirm the reward");
    screen->Show_RewardedVideoSuccessScreen();
}

void AdsManager::GrantReward(RewardType type) {
    // The amounts are the registered facade's at grant time.
    const AdsManager& amounts = instance() ? *instance() : *this;
    // There is no default case: a number outside the enum, possible because the kind is stored as
    // a plain integer, falls through to the warning after the switch.
    switch (type) {
        case RewardType::Cash: Economy().AddCash(amounts.rewardAmountCash); return;
        case RewardType::Medal: Economy().AddMedal(amounts.rewardAmountMedal); return;
        case RewardType::Cash_Medal:
            Economy().AddCash(amounts.rewardAmountCash);
            Economy().AddMedal(amounts.rewardAmountMedal);
            return;
        case RewardType::Health_Pack:
        case RewardType::Ammo_Pack:
        case RewardType::Grenade_Pack:
        case RewardType::Save_Level_Fail:
        case RewardType::DoubleReward:
            // False means the level parts this kind needs were not found, and nothing was changed.
            // Level controllers without the needed fields throw instead.
            if (!GrantInLevel(type)) {
                tw::Log::Warning("rewarded video: " + std::string(ToString(type)) + " needs a level; nothing granted");
            }
            return;
    }
    tw::Log::Warning("rewarded video: reward type " + std::to_string(static_cast<std::int32_t>(type)) +
                     " is unknown; nothing granted");
}
