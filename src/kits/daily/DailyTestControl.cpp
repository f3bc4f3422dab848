/*
 * Looks the running engine's package up again at each call and forwards to it, holding no state
 * here.
 */
#include "kits/daily/DailyTestControl.h"

#include "kits/daily/DailyPackageSlot.h"

namespace tw::daily::control {

bool Claim() { return PackageOf(Engine::Get()).Claim(); }
void MoveClockDays(std::int64_t days) { PackageOf(Engine::Get()).MoveClock(days); }
void SetClock(std::function<std::int64_t()> clock) { PackageOf(Engine::Get()).SetClock(std::move(clock)); }

}  // namespace tw::daily::control
