#pragma once
// The ads package: a consent record in the store, banners, and full-screen
// interstitials and rewarded videos drawn over everything (AdOverlay) and
// closed by the player. While one is up the engine is suspended, as a phone
// suspends an app: the frame loop, drawing, input and the ad's own clock go
// on, the scene does not. Its callback runs on the main thread once it has
// closed and the game runs again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/ads/AdOverlay.h"
#include "kits/ads/AdsConfig.h"
#include "kits/ads/Mediation.h"
#include "platform/Ads.h"
#include "platform/Engine.h"

namespace tw::ads {

class SimulatedAds final : public AdsPackage {
public:
    // Where the choice lives in the store: 1 accepted, 0 declined.
    static constexpr std::string_view kConsentKey = "ads.consent";

    SimulatedAds(Engine& engine, AdsConfig config);
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    bool UserConsentWasSet() const override;
    void SetUserConsent(bool accepted) override;
    bool UserConsentIsPersonalised() const override;
    void Initialize() override;
    bool IsInitialized() const override { return mediation_->started(); }

    void ShowBanner(BannerPosition position, BannerType type) override;
    void ShowBanner(std::string_view advertiser, BannerPosition position, BannerType type) override;
    void HideBanner() override;
    BannerState Banner() const override;

    bool IsInterstitialAvailable() const override { return mediation_->AnyAvailable(AdKind::Interstitial); }
    void ShowInterstitial(std::function<void()> closed) override;
    void ShowInterstitial(std::string_view advertiser, std::function<void()> closed) override;
    std::vector<Advertiser> AllInterstitialAdvertisers() const override {
        return mediation_->Advertisers(AdKind::Interstitial);
    }

    bool IsRewardVideoAvailable() const override { return mediation_->AnyAvailable(AdKind::Rewarded); }
    void ShowRewardedVideo(std::function<void(bool)> completed) override;
    void ShowRewardedVideo(std::string_view advertiser, std::function<void(bool)> completed) override;
    std::vector<Advertiser> AllRewardedAdvertisers() const override { return mediation_->Advertisers(AdKind::Rewarded); }

    OverlayState CurrentOverlay() const override { return overlay_.state; }
    bool CloseAd() override;
    void SetHouseAds(std::function<std::optional<HouseAd>()> source) override { houseAds_ = std::move(source); }

    // The end of a rewarded video, as if the player had watched it all;
    // closes an interstitial. False when no ad is up.
    bool FinishAd();
    void ForceFill(AdKind kind, std::optional<bool> on) { mediation_->ForceFill(kind, on); }
    // Replaces the networks; only before the package starts.
    bool Reconfigure(AdsConfig config);

private:
    struct Up {
        OverlayState state;
        float length = 0;     // a rewarded video's seconds
        float watched = 0;    // of them, seen so far (the clock stops while it asks)
        float closeIn = 0;    // an interstitial's seconds before it can be closed
        std::optional<HouseAd> house;
        std::function<void()> closed;
        std::function<void(bool)> completed;
    };

    void OnFrame();           // every frame, also while suspended
    void OnSuspendedFrame();  // the overlay's own clock and the player's presses
    void Draw();
    void Show(AdKind kind, std::optional<std::size_t> network, std::function<void()> closed,
              std::function<void(bool)> completed);
    void End(bool watched);
    void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }
    static void RunCallback(const std::function<void()>& fn);
    std::optional<std::size_t> Named(std::string_view advertiser, AdKind kind) const;

    Engine& engine_;
    float rewardedSeconds_;
    float closeAfterSeconds_;
    std::shared_ptr<Mediation> mediation_;
    struct BannerRequest {
        BannerPosition position;
        BannerType type;
        std::string advertiser;
    };
    std::optional<BannerRequest> banner_;
    Up overlay_;
    AdOverlay view_;
    std::function<std::optional<HouseAd>()> houseAds_;
    std::vector<std::function<void()>> later_;  // callbacks for the next game frame
    bool suspendedHookSet_ = false;
};

}  // namespace tw::ads
