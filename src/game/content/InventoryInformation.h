#pragma once
// One weapon of the shop: what the inventory shows, what it costs, and
// where it sits in the player kit's weapon list.
#include <string>

#include "game/content/Enums.h"
#include "platform/Sprite.h"

namespace InventoryGame {

struct InventoryInformation {
    std::string inventoryNo;
    std::string inventoryTitle;
    std::string inventoryDescription;
    tw::Sprite inventorySprite;
    int inventoryPrice = 0;
    ::gunType gunType = ::gunType::Primary;
    ::buyingType buyingType = ::buyingType::Cash;
    int RFPSWeaponOrderIndex = 0;
    bool gunIsSniper = false;

    const std::string& getInventoryNo() const { return inventoryNo; }
    const std::string& getInventoryTitle() const { return inventoryTitle; }
    const std::string& getInventoryDescription() const { return inventoryDescription; }
    const tw::Sprite& getInventorySprite() const { return inventorySprite; }
    int getInventoryPrice() const { return inventoryPrice; }
    ::gunType getGunType() const { return gunType; }
};

}  // namespace InventoryGame
