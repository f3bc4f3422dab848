// The inventory screen's balances and detail panel.
#include "game/content/GameInventory.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/UpdateUI.h"
#include "game/menu/WeaponFigures.h"
#include "game/state/StaticKey.h"
#include "platform/PlayerPrefs.h"

using tw::PlayerPrefs::GetInt;

// Fills the balances first, then everything that depends on the selected weapon. The index `s`
// ties the parts together: it picks the catalogue entry, the figures, the framed tile and the
// purchase key, so catalogue and tiles must keep the same order. Without a GameInventory it throws
// after the balances have been written.
void UpdateUI::GameInventoryScreenUI() {
    invMedalText->text = std::to_string(GetInt(StaticKey::Medal, 0));
    invCashText->text = std::to_string(GetInt(StaticKey::Cash, 0));
    invGernadeText->text = std::to_string(GetInt(StaticKey::Grenade, 0));
    invArmorText->text = std::to_string(GetInt(StaticKey::Armor, 0));

    GameInventory* inventory = GameInventory::instance();
    if (!inventory) throw tw::MissingObject("the menu scene has no GameInventory");
    const int s = inventory->SelectedWeapon();
    const InventoryGame::InventoryInformation& w = inventory->getSelectedInventoryInformation(s);
    mainGunImage->sprite = w.inventorySprite;
    // Has to follow the sprite assignment, because the size is taken from the picture now set.
    mainGunImage->SetNativeSize();
    gunHeading->text = w.inventoryTitle;
    gunTitle->text = w.inventoryTitle;
    gunDescription->text = w.inventoryDescription;
    gunPriceValue->text = std::to_string(w.inventoryPrice);
    if (gunStats) {
        for (const WeaponFigure& f : WeaponFigures(inventory->allInventoryInformation, inventory->kitWeapons,
                                                   static_cast<std::size_t>(s))) {
            // Each figure names its own row, so a row object must bear exactly the name
            // WeaponFigures gives it.
            tw::GameObject& row = gunStats->Child(f.row);
            row.Child("Bar/Fill").Get<tw::ui::Image>().SetFillAmount(f.fraction());
            row.Child("Value").Get<tw::ui::Text>().text = f.text;
        }
    }
    // The selected tile's frame, where the tile has one, and the row
    // scrolled to show that tile whichever way the selection moved.
    if (inventoryContent) {
        for (int i = 0; i < inventoryContent->childCount(); ++i) {
            tw::GameObject& tile = inventoryContent->GetChild(i);
            if (tw::GameObject* frame = tile.FindDescendant("Selected")) frame->SetActive(i == s);
        }
        MenuSupport::ScrollIntoView(*inventoryContent, s);
    }
    // Any buying type other than Cash shows the medal icon, so one of the two icons is always
    // visible.
    const bool cash = w.buyingType == buyingType::Cash;
    gunPriceCashIcon->gameObject().SetActive(cash);
    gunPriceMedalIcon->gameObject().SetActive(!cash);
    // A missing key reads as 0, not bought: only the buy button is shown and the method ends. Past
    // this point the weapon is owned, and either the type label (equipped) or the use button (not
    // equipped) appears, never both.
    if (GetInt(Keys::ItemBuyStatus(s), 0) == 0) {
        gunBuyButton->SetActive(true);
        gunUseButton->SetActive(false);
        gunTypeInfo->SetActive(false);
        return;
    }
    gunBuyButton->SetActive(false);
    if (inventory->IsEquipped(s)) {
        gunUseButton->SetActive(false);
        gunTypeInfo->SetActive(true);
        gunTypeInfo->Child("Text").Get<tw::ui::Text>().text = std::string(ToString(w.gunType));
    } else {
        gunTypeInfo->SetActive(false);
        gunUseButton->SetActive(true);
    }
}
