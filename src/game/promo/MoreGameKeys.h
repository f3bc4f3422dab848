#pragma once
// The cross-promotion constants: the catalogue's address and file names,
// the default links, the stored keys and the cache file names. The cache
// names are fixed here and never taken from a downloaded catalogue.
#include <string>

#include "platform/AppFacts.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/ui/Color.h"

namespace MoreGameKeys {

struct DefaultValues {
    static constexpr const char* serverFolder = "/GamesData/Tarnwick/";
    static constexpr const char* androidFile = "Tarnwick-android-ads.txt";
    static constexpr const char* iosFile = "Tarnwick-ios-ads.txt";

    // The catalogue folder on the content server.
    static std::string serverUrl() { return tw::AppFacts::Of(tw::Engine::Get()).contentServer + serverFolder; }
    // The maker's developer page: the full-screen ad's default link.
    static std::string fg_url() { return tw::AppFacts::Of(tw::Engine::Get()).developerPageUrl; }
    static std::string icon_1_url() { return {}; }
    static std::string icon_2_url() { return {}; }
    static std::string icon_3_url() { return fg_url(); }

    // Fallback pictures. The feature pictures' draw none, only the tint;
    // the icons' is the strip's placeholder icon, painted by the strip's
    // scene (where it is not, the tint shows alone).
    static constexpr tw::ui::Color placeholderTint{0.17f, 0.21f, 0.25f, 1};
    static constexpr const char* iconPlaceholder = "promo/icon_placeholder";
    static tw::Sprite fg_l() { return {}; }
    static tw::Sprite fg_p() { return {}; }
    static tw::Sprite icon(int) { return {iconPlaceholder}; }
};

struct PrefabsValues {
    static constexpr const char* AdvertismentVersion = "AdvertismentVersion";
    static constexpr const char* FG_Ad_Url = "FG_Ad_Url";
    static constexpr const char* GameAdAppUrl = "GameAdAppUrl_";  // + slot 1..3

    static std::string GameAdAppUrlKey(int slot) { return GameAdAppUrl + std::to_string(slot); }
    static std::string IconFile(int slot) { return "icon_" + std::to_string(slot) + ".jpg"; }
    static std::string LandscapeFile(int slot) { return "fg_l_" + std::to_string(slot) + ".jpg"; }
    static std::string PortraitFile(int slot) { return "fg_p_" + std::to_string(slot) + ".jpg"; }
};

// Scene object names the two displays and the catalogue find each other by.
constexpr const char* kCheckForUpdateObject = "CheckForUpdate";
constexpr const char* kCrossPromotionObject = "CrossPromotion";
constexpr const char* kOverlayRoot = "CanvasCrossPromotion";

}  // namespace MoreGameKeys
