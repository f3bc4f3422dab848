/*
 * Builds the engine's daily-reward package on the first PackageOf call and returns the same one
 * afterwards. An engine without assets still gets a package, with an empty calendar from which
 * nothing can be claimed.
 */
#include "kits/daily/DailyCalendar.h"
#include "kits/daily/DailyClock.h"
#include "kits/daily/DailyPackageSlot.h"

namespace tw::daily {

DailyRewardPackage& PackageOf(Engine& engine) {
    auto& slot = engine.Slot<PackageSlot>();
    if (!slot.rewards) {
        const Assets* assets = nullptr;
        try {
            assets = &engine.assets();
        } catch (const MissingObject&) {
        }
        slot.rewards = std::make_unique<DailyRewardPackage>(engine.prefs(), LoadCalendar(assets), LocalDaysSinceEpoch);
    }
    return *slot.rewards;
}

DailyRewards& Rewards() { return PackageOf(Engine::Get()); }

}  // namespace tw::daily
