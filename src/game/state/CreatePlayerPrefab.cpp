#include "game/state/CreatePlayerPrefab.h"

#include "game/state/StaticKey.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

void CreatePlayerPrefab::Start() { RunFirstRunStep(); }

void CreatePlayerPrefab::RunFirstRunStep() {
    using namespace tw::PlayerPrefs;
    if (GetInt(StaticKey::GameFirstRun, 0) != 0) return;
    // GameFirstRun goes first, so an interrupted step is never run twice.
    SetInt(StaticKey::GameFirstRun, 1);
    SetInt(StaticKey::Cash, 500);
    SetInt(StaticKey::Medal, 5);
    SetInt(StaticKey::Star, 0);
    SetInt(StaticKey::Grenade, 5);
    SetInt(StaticKey::Armor, 2);
    SetInt(StaticKey::TotalEnemyKillShot, 0);
    SetInt(StaticKey::TotalEnemyKillHeadShot, 0);
    SetFloat(StaticKey::ShotAccuracy, 0.0f);
    SetFloat(StaticKey::LongestShot, 0.0f);
    SetInt(StaticKey::GamePlayTime, 0);
    SetInt(Keys::ItemBuyStatus(0), 1);
    SetInt(StaticKey::RFPSPrimaryWeapon, 2);
    SetInt(StaticKey::RFPSSecondaryWeapon, -1);
    tw::Log::Info("first run: stored settings seeded");
}
