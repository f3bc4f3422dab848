/*
 * Changes and checks balances kept in the stored settings. Each change goes through the two local
 * helpers to StoredCounters::Add, which reads the value, applies a signed amount and writes it
 * back. Subtracting does not consult the matching check, so a caller that must not go below zero
 * has to ask CheckRequired first.
 */
#include "game/state/GameEconomy.h"

#include <cstdint>

#include "game/state/StaticKey.h"
#include "game/state/StoredCounters.h"
#include "platform/PlayerPrefs.h"

namespace {
void Add(std::string_view key, int amount) { StoredCounters::Add(key, amount); }
// Widened before the sign is flipped, because the lowest int has no positive counterpart in 32
// bits: -2147483648 becomes 2147483648 here.
void Subtract(std::string_view key, int amount) { StoredCounters::Add(key, -std::int64_t{amount}); }
using StoredCounters::AtLeast;
}  // namespace

// The operation names are plain strings, so renaming a method does not rename its operation.
void GameEconomy::Bind(tw::Operations<GameEconomy>& ops) {
    ops.Add("AddCash", &GameEconomy::AddCash)
        .Add("SubtractCash", &GameEconomy::SubtractCash)
        .Add("AddMedal", &GameEconomy::AddMedal)
        .Add("SubtractMedal", &GameEconomy::SubtractMedal)
        .Add("AddStar", &GameEconomy::AddStar)
        .Add("SubtractStar", &GameEconomy::SubtractStar)
        .Add("AddGrenade", &GameEconomy::AddGrenade)
        .Add("SubtractGrenade", &GameEconomy::SubtractGrenade)
        .Add("AddArmor", &GameEconomy::AddArmor)
        .Add("SubtractArmor", &GameEconomy::SubtractArmor);
}

void GameEconomy::Awake() { tw::PersistentSingleton<GameEconomy>::Register(*this); }

void GameEconomy::AddCash(int c) { Add(StaticKey::Cash, c); }
void GameEconomy::SubtractCash(int c) { Subtract(StaticKey::Cash, c); }
bool GameEconomy::CheckRequiredCash(int c) const { return AtLeast(StaticKey::Cash, c); }
void GameEconomy::AddMedal(int m) { Add(StaticKey::Medal, m); }
void GameEconomy::SubtractMedal(int m) { Subtract(StaticKey::Medal, m); }
bool GameEconomy::CheckRequiredMedal(int m) const { return AtLeast(StaticKey::Medal, m); }

void GameEconomy::AddStar(int s) {
    // Summed in 64 bits so the test itself cannot overflow. With 100 stored, adding 5 gives 105
    // and is written; adding 6 gives 106 and leaves 100.
    if (std::int64_t{tw::PlayerPrefs::GetInt(StaticKey::Star, 0)} + s > kStarCeiling) return;
    Add(StaticKey::Star, s);
}
void GameEconomy::SubtractStar(int s) { Subtract(StaticKey::Star, s); }
bool GameEconomy::CheckRequiredStar(int s) const { return AtLeast(StaticKey::Star, s); }
void GameEconomy::AddGrenade(int g) { Add(StaticKey::Grenade, g); }
void GameEconomy::SubtractGrenade(int g) { Subtract(StaticKey::Grenade, g); }
bool GameEconomy::CheckRequiredGrenade(int g) const { return AtLeast(StaticKey::Grenade, g); }
void GameEconomy::AddArmor(int a) { Add(StaticKey::Armor, a); }
void GameEconomy::SubtractArmor(int a) { Subtract(StaticKey::Armor, a); }
bool GameEconomy::CheckRequiredArmor(int a) const { return AtLeast(StaticKey::Armor, a); }
