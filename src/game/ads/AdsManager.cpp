// The facade's life: registration, the start of each run, and the
// daily-reward subscription while enabled.
#include "game/ads/AdsManager.h"

#include "game/state/GameEconomy.h"
#include "game/state/StaticKey.h"
#include "platform/DailyReward.h"
#include "platform/PlayerPrefs.h"

// The strings are what a caller bound by name must spell, so they stay as they are even if a
// method is renamed, "GDPR_Cancle" included. The two rewarded-video entries take a RewardType,
// which ParseEnumName reads from its name.
void AdsManager::Bind(tw::Operations<AdsManager>& ops) {
    ops.Add("Personal", &AdsManager::Personal)
        .Add("Random", &AdsManager::Random)
        .Add("GDPR_Cancle", &AdsManager::GDPR_Cancle)
        .Add("ShowBannerTop", &AdsManager::ShowBannerTop)
        .Add("ShowBannerBottom", &AdsManager::ShowBannerBottom)
        .Add("ShowBannerTop_FB", &AdsManager::ShowBannerTop_FB)
        .Add("ShowBannerBottom_FB", &AdsManager::ShowBannerBottom_FB)
        .Add("HideBanner", &AdsManager::HideBanner)
        .Add("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Add("ShowInterstitial_FB", &AdsManager::ShowInterstitial_FB)
        .Add("InterstitialClosed", &AdsManager::InterstitialClosed)
        .Add("OnClaimPrizeDailyRewards", &AdsManager::OnClaimPrizeDailyRewards)
        .Add("ShowRewardedVideo", &AdsManager::ShowRewardedVideo)
        .Add("ShowRewardedVideo_FB", &AdsManager::ShowRewardedVideo_FB);
}

// The result is kept because Start and OnEnable both return early without it: a copy that failed
// to register neither freezes time nor subscribes to prizes.
void AdsManager::Awake() { registered_ = tw::PersistentSingleton<AdsManager>::Register(*this); }

void AdsManager::Start() {
    if (!registered_) return;
    // Every run, whatever they hold: the flow after the splash reads them.
    tw::PlayerPrefs::SetInt(StaticKey::FirstRun, 1);
    tw::PlayerPrefs::SetInt(StaticKey::RunTraining, 1);
    tw::PlayerPrefs::SetInt(StaticKey::FirstRunComplete, 1);
    // Time stops before consent is looked at; the branch below or one of the panel's three answers
    // sets it back to 1.
    engine().SetTimeScale(0);
    auto& ads = tw::ads::Package();
    ads.SetHouseAds(&AdsManager::HouseAd);
    ReadyHousePictures();  // decoding starts now, so the first interstitial may show one
    // This asks whether an answer is on record, not which one, so a stored refusal skips the panel
    // too. GDPR_Cancle stores nothing.
    if (ads.UserConsentWasSet()) {
        ads.Initialize();
        engine().SetTimeScale(1);
        GDPR->SetActive(false);
    } else {
        GDPR->SetActive(true);  // the game waits, frozen, for an answer
    }
}

void AdsManager::OnEnable() {
    // A token of 0 means not subscribed. Without this test a second enable would add a second
    // subscription, and one claim would pay twice.
    if (!registered_ || claimToken_ != 0) return;
    claimToken_ = tw::daily::Rewards().Subscribe(id(), [self = tw::Ref<AdsManager>(this)](int day) {
        if (AdsManager* m = self.get()) m->OnClaimPrizeDailyRewards(day);
    });
}

void AdsManager::OnDisable() {
    if (claimToken_ == 0) return;
    tw::daily::Rewards().Unsubscribe(claimToken_);
    // Back to 0, so that the next OnEnable subscribes again.
    claimToken_ = 0;
}

// Throws instead of returning null, so the grants can use the reference without a test of their
// own.
GameEconomy& AdsManager::Economy() {
    GameEconomy* economy = GameEconomy::instance();
    if (!economy) throw tw::MissingObject("no GameEconomy in the running scenes");
    return *economy;
}

bool AdsManager::FacebookHasAd(const std::vector<tw::ads::Advertiser>& advertisers,
                               bool (tw::ads::NetworkHandle::*loaded)() const) {
    for (const auto& a : advertisers) {
        if (a.advertiserId != tw::ads::kFacebook) continue;
        // The first Facebook entry decides and later ones are not looked at; a null handle counts
        // as no ad.
        return a.handle && (*a.handle.*loaded)();
    }
    return false;
}
