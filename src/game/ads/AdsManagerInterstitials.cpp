// Interstitials: shown when one is loaded, skipped silently otherwise. The
// game neither pauses nor resumes around them; the package suspends it.
#include "game/ads/AdsManager.h"

#include "platform/Log.h"

std::function<void()> AdsManager::InterstitialCallback() {
    return [self = tw::Ref<AdsManager>(this)] {
        if (AdsManager* m = self.get()) m->InterstitialClosed();
    };
}

void AdsManager::ShowInterstitial() {
    auto& ads = tw::ads::Package();
    if (!ads.IsInterstitialAvailable()) return;
    ads.ShowInterstitial(InterstitialCallback());
}

void AdsManager::ShowInterstitial_FB() {
    auto& ads = tw::ads::Package();
    // No Facebook network, or none loaded: the package's ordinary choice.
    if (FacebookHasAd(ads.AllInterstitialAdvertisers(), &tw::ads::NetworkHandle::IsInterstitialAvailable)) {
        ads.ShowInterstitial(tw::ads::kFacebook, InterstitialCallback());
    } else {
        ads.ShowInterstitial(InterstitialCallback());
    }
}

bool AdsManager::CheckInterstitialAvaliable() const { return tw::ads::Package().IsInterstitialAvailable(); }

void AdsManager::InterstitialClosed() { tw::Log::Info("Interstitial closed -> Resume Game "); }
