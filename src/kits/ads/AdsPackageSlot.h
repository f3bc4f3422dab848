#pragma once
// Where the running engine keeps its ads package.
#include <memory>

#include "kits/ads/SimulatedAds.h"

namespace tw::ads {

struct PackageSlot {
    std::unique_ptr<SimulatedAds> ads;
};

// The engine's package, made on first use from its config.json.
SimulatedAds& PackageOf(Engine& engine);

}  // namespace tw::ads
