#pragma once
// The ads mediation package as the game sees it: a consent record kept
// across runs, banners, interstitials and rewarded videos served by several
// ad networks, and completion callbacks on the main thread. A full-screen
// ad suspends the game the way a phone suspends an app while it is up.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::ads {

// The advertiser identifier of the Facebook ad network.
inline constexpr std::string_view kFacebook = "Facebook";

enum class BannerPosition { Top, Bottom };
// Smart: a full-width strip whose height follows the screen.
enum class BannerType { Banner, Smart };
enum class AdKind { Banner, Interstitial, Rewarded };
// The full-screen ad on screen.
enum class Overlay { None, Interstitial, Rewarded };

// One network's own answer to "is an ad loaded?". Stays valid after the
// package is gone (it then answers false).
class NetworkHandle {
public:
    virtual ~NetworkHandle() = default;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
};

struct Advertiser {
    std::string advertiserId;
    std::shared_ptr<const NetworkHandle> handle;
};

// What a renderer draws as the banner strip.
struct BannerState {
    bool visible = false;
    BannerPosition position = BannerPosition::Bottom;
    BannerType type = BannerType::Smart;
    std::string network;
};

// What the full-screen ad shows.
struct OverlayState {
    Overlay kind = Overlay::None;
    std::string network;
    float secondsLeft = 0;  // a rewarded video's countdown
    bool personalised = false;
    bool closable = false;  // an interstitial's close control is up
    bool askingToGiveUp = false;  // a video closed early asks first
};

// The game's own advertisement, shown in an interstitial in place of a
// drawn panel: a picture known to the renderer and the link it opens.
struct HouseAd {
    std::string picture;
    std::string link;
};

class AdsPackage {
public:
    virtual ~AdsPackage() = default;

    // --- consent and start ----------------------------------------------
    // True when a choice was recorded, in this run or an earlier one.
    virtual bool UserConsentWasSet() const = 0;
    virtual void SetUserConsent(bool accepted) = 0;
    // The recorded choice is personalised ads (false: declined, or none).
    virtual bool UserConsentIsPersonalised() const = 0;
    // Starts the networks loading; nothing loads before. Once per run.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // --- banners ----------------------------------------------------------
    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    // Served by that network; by the ordinary choice when it has no banners.
    virtual void ShowBanner(std::string_view advertiser, BannerPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;
    virtual BannerState Banner() const = 0;

    // --- interstitials ----------------------------------------------------
    virtual bool IsInterstitialAvailable() const = 0;
    // `closed` runs once the player closes the ad; never when none is shown.
    virtual void ShowInterstitial(std::function<void()> closed) = 0;
    virtual void ShowInterstitial(std::string_view advertiser, std::function<void()> closed) = 0;
    virtual std::vector<Advertiser> AllInterstitialAdvertisers() const = 0;

    // --- rewarded videos --------------------------------------------------
    virtual bool IsRewardVideoAvailable() const = 0;
    // `completed` runs exactly once: true when the video was watched to the
    // end, false when it was closed early or could not be shown.
    virtual void ShowRewardedVideo(std::function<void(bool)> completed) = 0;
    virtual void ShowRewardedVideo(std::string_view advertiser, std::function<void(bool)> completed) = 0;
    virtual std::vector<Advertiser> AllRewardedAdvertisers() const = 0;

    // --- the full-screen ad -----------------------------------------------
    virtual OverlayState CurrentOverlay() const = 0;
    // The overlay's close button: an interstitial closes, a rewarded video
    // stops early. False when no ad is up.
    virtual bool CloseAd() = 0;
    // Where interstitials find a house ad; asked at each show, nothing
    // means the drawn panel.
    virtual void SetHouseAds(std::function<std::optional<HouseAd>()> source) = 0;
};

// The running engine's package.
AdsPackage& Package();

}  // namespace tw::ads
