/*
 * Passes each control on to the running engine's SimulatedAds, so a script or test acts on the
 * same state the game sees. Ads() looks the package up on each call, and the first call makes it
 * if nothing else has.
 */
#include "kits/ads/AdsTestControl.h"

#include "kits/ads/AdsPackageSlot.h"

namespace tw::ads::control {

namespace {
SimulatedAds& Ads() { return PackageOf(Engine::Get()); }
}  // namespace

// Matching is exact, so "Banner" or "video" gives an empty result.
std::optional<AdKind> ParseKind(std::string_view name) {
    if (name == "banner") return AdKind::Banner;
    if (name == "interstitial") return AdKind::Interstitial;
    if (name == "rewarded") return AdKind::Rewarded;
    return std::nullopt;
}

std::string_view OverlayName(Overlay overlay) {
    switch (overlay) {
        case Overlay::None: return "none";
        case Overlay::Interstitial: return "interstitial";
        case Overlay::Rewarded: return "rewarded";
    }
    return "none";
}

void ForceFill(AdKind kind, std::optional<bool> on) { Ads().ForceFill(kind, on); }
bool FinishAd() { return Ads().FinishAd(); }
bool CloseAd() { return Ads().CloseAd(); }
std::string_view CurrentAd() { return OverlayName(Ads().CurrentOverlay().kind); }
bool Configure(AdsConfig config) { return Ads().Reconfigure(std::move(config)); }

}  // namespace tw::ads::control
