#include "game/state/CreatePlayerPrefab.h"

#include <vector>

#include "game/state/StaticKey.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

void CreatePlayerPrefab::Start() { RunFirstRunStep(); }

void CreatePlayerPrefab::RunFirstRunStep() {
    using namespace tw::PlayerPrefs;
    using tw::PrefEntry;
    if (GetInt(StaticKey::GameFirstRun, 0) != 0) return;
    // One transaction, GameFirstRun with the rest: a start cut short leaves
    // all of them or none, so the next start seeds again or has nothing to do.
    const std::vector<PrefEntry> firstRun = {
        PrefEntry::Int(StaticKey::GameFirstRun, 1),
        PrefEntry::Int(StaticKey::Cash, 500),
        PrefEntry::Int(StaticKey::Medal, 5),
        PrefEntry::Int(StaticKey::Star, 0),
        PrefEntry::Int(StaticKey::Grenade, 5),
        PrefEntry::Int(StaticKey::Armor, 2),
        PrefEntry::Int(StaticKey::TotalEnemyKillShot, 0),
        PrefEntry::Int(StaticKey::TotalEnemyKillHeadShot, 0),
        PrefEntry::Float(StaticKey::ShotAccuracy, 0.0f),
        PrefEntry::Float(StaticKey::LongestShot, 0.0f),
        PrefEntry::Int(StaticKey::GamePlayTime, 0),
        PrefEntry::Int(Keys::ItemBuyStatus(0), 1),
        PrefEntry::Int(StaticKey::RFPSPrimaryWeapon, 2),
        PrefEntry::Int(StaticKey::RFPSSecondaryWeapon, -1),
    };
    if (!SetAll(firstRun)) {
        tw::Log::Error("first run: stored settings not seeded; the next start tries again");
        return;
    }
    tw::Log::Info("first run: stored settings seeded");
}
