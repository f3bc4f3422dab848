#pragma once
// Where the running engine keeps its daily-reward package.
#include <memory>

#include "kits/daily/DailyRewardPackage.h"
#include "platform/Engine.h"

namespace tw::daily {

struct PackageSlot {
    std::unique_ptr<DailyRewardPackage> rewards;
};

// The engine's package, made on first use from its calendar file.
DailyRewardPackage& PackageOf(Engine& engine);

}  // namespace tw::daily
