// The grants that act on a level: the player kit's character and weapons
// under "Player", and the scene's level controller. Everything a grant
// needs is found before any of it is changed, so a scene that is not a
// level changes nothing.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/state/GameEconomy.h"
#include "platform/Log.h"
#include "platform/Engine.h"
#include "platform/LevelHooks.h"
#include "platform/ObjectNames.h"

namespace {

constexpr float kHealAmount = 100.0f;
constexpr int kAmmoPack = 300;
constexpr int kGrenadeSlot = 10;
constexpr int kGrenadePack = 5;
constexpr float kSavedHitPoints = 150.0f;
constexpr float kSavedSeconds = 90.0f;

template <class T>
T* OnPlayerPart(tw::Engine& engine, std::string_view part) {
    tw::GameObject* player = engine.Find(tw::names::kPlayer);
    tw::GameObject* object = player ? player->FindDescendant(part) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

bool AdsManager::GrantInLevel(RewardType type) {
    tw::Engine& e = engine();
    auto* vitals = OnPlayerPart<tw::level::PlayerVitals>(e, "FPS Player");
    auto* weapons = OnPlayerPart<tw::level::PlayerWeapons>(e, "FPS Weapons");
    auto* level = e.FindComponent<tw::level::RewardedLevel>();
    switch (type) {
        case RewardType::Health_Pack:
            if (!vitals) return false;
            vitals->HealPlayer(kHealAmount, false);
            return true;
        case RewardType::Ammo_Pack:
            if (!weapons) return false;
            weapons->AddAmmoToCurrentWeapon(kAmmoPack);
            return true;
        case RewardType::Grenade_Pack:
            if (!weapons) return false;
            weapons->AddAmmoToWeapon(kGrenadeSlot, kGrenadePack);
            return true;
        case RewardType::Save_Level_Fail: {
            if (!vitals || !level) return false;
            tw::level::RewardFields f = level->RewardFieldsForAds();
            if (!f.levelTime || !f.checkForTimeFail) throw tw::MissingObject("the level controller has no clock fields");
            vitals->SetHitPoints(kSavedHitPoints);
            *f.levelTime += kSavedSeconds;
            *f.checkForTimeFail = true;
            level->RewardedVideoTaskComplete();
            return true;
        }
        case RewardType::DoubleReward: {
            if (!level) return false;
            tw::level::RewardFields f = level->RewardFieldsForAds();
            if (!f.totalBouns || !f.totalBounsText) throw tw::MissingObject("the level controller has no bonus fields");
            GameEconomy& economy = Economy();
            if (!level->ClaimDoubleReward()) {
                tw::Log::Info("rewarded video: DoubleReward already granted in this level; nothing more paid");
                return true;
            }
            // Doubled without overflowing the 32-bit total; the bonus was
            // paid at completion, so the balance gets the difference, and
            // rises by exactly what the screen adds.
            const std::int64_t doubled = std::clamp<std::int64_t>(std::int64_t{*f.totalBouns} * 2,
                                                                  std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max());
            const int added = static_cast<int>(doubled - *f.totalBouns);
            *f.totalBouns = static_cast<int>(doubled);
            f.totalBounsText->text = std::to_string(*f.totalBouns);
            if (added > 0) economy.AddCash(added);
            return true;
        }
        default: return false;
    }
}
