// One package per engine, made on first use from the engine's config.json.
#include <memory>

#include "kits/ads/AdsPackageSlot.h"
#include "platform/Engine.h"

namespace tw::ads {

SimulatedAds& PackageOf(Engine& engine) {
    auto& slot = engine.Slot<PackageSlot>();
    if (!slot.ads) {
        const Assets* assets = nullptr;
        try {
            assets = &engine.assets();
        } catch (const MissingObject&) {
        }
        slot.ads = std::make_unique<SimulatedAds>(engine, LoadAdsConfig(assets));
    }
    return *slot.ads;
}

AdsPackage& Package() { return PackageOf(Engine::Get()); }

}  // namespace tw::ads
