#pragma once
// Controls of the ads package for tests and the script driver, on the
// running engine's package:
//   ads fill interstitial|rewarded on|off   ForceFill
//   ad finish / ad close                    FinishAd / CloseAd
//   expect ad none|interstitial|rewarded    CurrentAd
#include <optional>
#include <string_view>

#include "kits/ads/AdsConfig.h"
#include "platform/Ads.h"

namespace tw::ads::control {

// "banner", "interstitial" or "rewarded".
std::optional<AdKind> ParseKind(std::string_view name);
// "none", "interstitial" or "rewarded".
std::string_view OverlayName(Overlay overlay);

// Every network's availability of `kind` forced on or off (once the
// package has started); empty gives the networks their own answer back.
void ForceFill(AdKind kind, std::optional<bool> on);
// A rewarded video watched to the end, or an interstitial closed.
// False when no ad is up.
bool FinishAd();
// The overlay's close button: a rewarded video stops early.
bool CloseAd();
// The full-screen ad on screen: "none", "interstitial" or "rewarded".
std::string_view CurrentAd();

// Replaces the networks before the package starts (tests).
bool Configure(AdsConfig config);

}  // namespace tw::ads::control
