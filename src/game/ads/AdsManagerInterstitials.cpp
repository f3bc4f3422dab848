// Interstitials: shown when one is loaded, skipped silently otherwise. The
// game neither pauses nor resumes around them; the package suspends it.
#include "game/ads/AdsManager.h"

#include "game/promo/CacheFile.h"
#include "game/promo/MoreGameKeys.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"

using MoreGameKeys::PrefabsValues;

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

// The game's own ad: a promoted game's cached feature picture and its store
// link, one of the slots with a picture on disk, drawn at random.
std::optional<tw::ads::HouseAd> AdsManager::HouseAd() {
    tw::Engine& e = tw::Engine::Get();
    std::vector<int> cached;
    for (int slot = 1; slot <= 3; ++slot) {
        if (tw::Files::Exists(e, Promo::CachePath(PrefabsValues::LandscapeFile(slot)))) cached.push_back(slot);
    }
    if (cached.empty()) return std::nullopt;
    const int slot = cached.at(static_cast<std::size_t>(e.random().Range(0, static_cast<int>(cached.size()))));
    const std::string file = PrefabsValues::LandscapeFile(slot);
    auto bytes = Promo::LoadCachedFile(Promo::CachePath(file), false);
    auto sprite = bytes ? Promo::DecodeCachedPicture(file, *bytes) : std::nullopt;
    if (!sprite) return std::nullopt;
    return tw::ads::HouseAd{sprite->name, e.prefs().GetString(PrefabsValues::GameAdAppUrlKey(slot), "")};
}
