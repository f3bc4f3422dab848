#pragma once
// The weapon catalogue of the menu scene (its behaviour is the inventory
// screen's). Sniper-mode level set-up reads it after the menu has ended
// through registeredCatalogue().
#include "game/content/InventoryInformation.h"
#include "game/content/MenuCatalogue.h"

class GameInventory : public MenuCatalogue<GameInventory, InventoryGame::InventoryInformation> {
public:
    // Throws std::out_of_range outside the catalogue.
    const InventoryGame::InventoryInformation& getSelectedInventoryInformation(int _inventoryNo) const {
        return allInventoryInformation.at(static_cast<std::size_t>(_inventoryNo));
    }

    std::vector<InventoryGame::InventoryInformation> allInventoryInformation;

protected:
    const List& Records() const override { return allInventoryInformation; }
};
