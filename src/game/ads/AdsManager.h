#pragma once
// The game's one door to the ads package: the consent panel, banners,
// interstitials, daily-reward prizes, and rewarded videos with the grant of
// their rewards. One source file per concern.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Ads.h"
#include "platform/Ref.h"
#include "platform/Singleton.h"

class GameEconomy;

class AdsManager final : public tw::Behaviour<AdsManager> {
public:
    // Stored as a 32-bit integer; the names are shown to the player.
    enum class RewardType : std::int32_t {
        Health_Pack = 0,
        Ammo_Pack = 1,
        Grenade_Pack = 2,
        Cash = 3,
        Medal = 4,
        Cash_Medal = 5,
        Save_Level_Fail = 6,
        DoubleReward = 7,
    };

    static AdsManager* instance() { return tw::PersistentSingleton<AdsManager>::instance(); }
    static void Bind(tw::Operations<AdsManager>& ops);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The consent panel's buttons.
    void Personal();
    void Random();
    void GDPR_Cancle();

    void ShowBannerTop();
    void ShowBannerBottom();
    void ShowBannerTop_FB();
    void ShowBannerBottom_FB();
    void HideBanner();

    void ShowInterstitial();
    void ShowInterstitial_FB();
    bool CheckInterstitialAvaliable() const;
    void InterstitialClosed();
    // What interstitials show when a promoted game's picture is cached.
    static std::optional<tw::ads::HouseAd> HouseAd();
    // The slots whose cached feature picture is decoded; starts decoding
    // the cached ones that are not.
    static std::vector<int> ReadyHousePictures();

    void OnClaimPrizeDailyRewards(int day);

    void ShowRewardedVideo(RewardType rType);
    void ShowRewardedVideo_FB(RewardType rType);
    bool CheckRewardedVideoAvaliable() const;
    void onRewardedVideoFinished(bool completed);

    tw::Ref<tw::GameObject> GDPR;  // the consent panel

    RewardType currentRewardType = RewardType::Cash_Medal;
    std::int32_t rewardAmountCash = 100;
    std::int32_t rewardAmountMedal = 5;

private:
    static GameEconomy& Economy();
    // The first listed Facebook network, when there is one, has an ad.
    static bool FacebookHasAd(const std::vector<tw::ads::Advertiser>& advertisers,
                              bool (tw::ads::NetworkHandle::*loaded)() const);
    std::function<void()> InterstitialCallback();
    std::function<void(bool)> RewardedCallback();
    void GrantReward(RewardType type);
    // The grants that need a level; false when this scene is not one.
    bool GrantInLevel(RewardType type);

    bool registered_ = false;
    int claimToken_ = 0;  // the daily-reward subscription while enabled
};

// "Health_Pack" ... "DoubleReward".
std::string_view ToString(AdsManager::RewardType type);
// By name, for operations bound by name; false for an unknown name.
bool ParseEnumName(std::string_view name, AdsManager::RewardType& type);
