/*
 * On waking, finds the player, reads the equipped gun slots from the saved preferences and writes
 * ownership and ammunition into the weapon manager.
 */
#include "game/training/TrainingLoadout.h"

#include "game/state/StaticKey.h"
#include "platform/Engine.h"
#include "platform/PlayerKit.h"
#include "platform/PlayerPrefs.h"

using tw::PlayerPrefs::GetInt;

void TrainingLoadout::Awake() {
    tw::GameObject* player = engine().Find(tw::kPlayerObject);
    if (!player) throw tw::MissingObject("no \"Player\" to arm on the range");
    tw::WeaponManager& weapons = player->Child(tw::kFpsWeapons).Get<tw::WeaponManager>();
    const int primary = GetInt(StaticKey::RFPSPrimaryWeapon, 2);
    // A stored slot below 0 counts as no second gun; slot 0 is a real one.
    int secondary = GetInt(StaticKey::RFPSSecondaryWeapon, -1);
    if (secondary < 0) secondary = loanerWeapon;
    weapons.weapon(primary).owned = true;
    weapons.weapon(primary).ammo = primaryAmmo;
    // With both slots at 2, the gun keeps its primary 120 rounds instead of dropping to 60.
    if (secondary >= 0 && secondary != primary) {
        weapons.weapon(secondary).owned = true;
        weapons.weapon(secondary).ammo = secondaryAmmo;
    }
    weapons.weapon(tw::kGrenadeSlot).owned = true;
    weapons.weapon(tw::kGrenadeSlot).ammo = grenades;
    weapons.firstWeaponIndex = primary;
}
