#pragma once
// The weapon catalogue of the menu scene and the inventory screen's
// behaviour: tiles, purchases, equipping and browsing (game/menu/).
// Sniper-mode level set-up reads the catalogue after the menu has ended
// through registeredCatalogue().
#include "game/content/InventoryInformation.h"
#include "game/content/KitWeapon.h"
#include "game/content/MenuCatalogue.h"

class GameInventory : public MenuCatalogue<GameInventory, InventoryGame::InventoryInformation> {
public:
    // Throws std::out_of_range outside the catalogue.
    const InventoryGame::InventoryInformation& getSelectedInventoryInformation(int _inventoryNo) const {
        return allInventoryInformation.at(static_cast<std::size_t>(_inventoryNo));
    }

    std::vector<InventoryGame::InventoryInformation> allInventoryInformation;
    // The kit's weapon list (kit order): the figures the detail panel shows.
    std::vector<KitWeapon> kitWeapons;

    // --- the inventory screen (game/menu/GameInventoryShop.cpp) ---
    static void Bind(tw::Operations<GameInventory>& ops);
    // Builds the tiles when the scene has a menu refresher to show them.
    void Start() override;

    void CreatGameInventory();
    void JustUpdateWeaponStatus();  // a tile press
    void ItemBuyFromInventory();
    void ItemUseFromInventory();
    void UpdateSecondaryPrimaryUse();
    void NextInventoryWeapon();
    void PreviousInventoryWeapon();
    int PrimaryWeaponIndex() const;
    int SecondaryWeaponIndex() const;
    // The stored selection, 0 (with one warning line) when it lies outside
    // the catalogue.
    int SelectedWeapon() const;
    // Weapon i is the stored primary or secondary weapon.
    bool IsEquipped(int i) const;

protected:
    const List& Records() const override { return allInventoryInformation; }
};
