// Interstitials: shown when one is loaded, skipped silently otherwise. The
// game neither pauses nor resumes around them; the package suspends it.
#include "game/ads/AdsManager.h"

#include "game/promo/CacheFile.h"
#include "game/promo/MoreGameKeys.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Pictures.h"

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
// link, drawn at random among the slots whose picture is on disk and
// decoded. Pictures decode off the main thread, so a slot not decoded yet
// starts its decode here, for a later interstitial.
std::vector<int> AdsManager::ReadyHousePictures() {
    tw::Engine& e = tw::Engine::Get();
    std::vector<int> ready;
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string file = PrefabsValues::LandscapeFile(slot);
        if (!tw::Files::Exists(e, Promo::CachePath(file))) continue;
        if (tw::Pictures::Of(e).Find(Promo::CachedPictureName(file))) {
            ready.push_back(slot);
        } else if (auto bytes = Promo::LoadCachedFile(Promo::CachePath(file), false)) {
            Promo::DecodeCachedPicture(file, std::move(*bytes), [](const Promo::CachedPicture&) {});
        }
    }
    return ready;
}

std::optional<tw::ads::HouseAd> AdsManager::HouseAd() {
    tw::Engine& e = tw::Engine::Get();
    const std::vector<int> ready = ReadyHousePictures();
    if (ready.empty()) return std::nullopt;
    const int slot = ready.at(static_cast<std::size_t>(e.random().Range(0, static_cast<int>(ready.size()))));
    return tw::ads::HouseAd{Promo::CachedPictureName(PrefabsValues::LandscapeFile(slot)),
                            e.prefs().GetString(PrefabsValues::GameAdAppUrlKey(slot), "")};
}
