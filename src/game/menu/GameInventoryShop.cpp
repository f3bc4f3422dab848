// The inventory screen's behaviour of the weapon catalogue: the tiles,
// buying, equipping and browsing.
#include "game/content/GameInventory.h"
#include "game/menu/Menu.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/UpdateUI.h"
#include "game/state/GameEconomy.h"
#include "game/state/StaticKey.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

using tw::PlayerPrefs::GetInt;
using tw::PlayerPrefs::SetInt;

using MenuSupport::Refresher;

namespace {
// For callers that cannot go on without the economy: a missing one throws here, before anything is
// charged.
GameEconomy& Economy() {
    GameEconomy* economy = GameEconomy::instance();
    if (!economy) throw tw::MissingObject("there is no GameEconomy");
    return *economy;
}
// A weapon with no stored record reads as 0, so it counts as not owned.
bool Owned(int i) { return GetInt(Keys::ItemBuyStatus(i), 0) != 0; }
}  // namespace

// Tiles and buttons reach these methods by the names given here. CreatGameInventory hands
// "JustUpdateWeaponStatus" to each tile as text, so a rename has to be made in both places.
void GameInventory::Bind(tw::Operations<GameInventory>& ops) {
    ops.Add("CreatGameInventory", &GameInventory::CreatGameInventory)
        .Add("JustUpdateWeaponStatus", &GameInventory::JustUpdateWeaponStatus)
        .Add("ItemBuyFromInventory", &GameInventory::ItemBuyFromInventory)
        .Add("ItemUseFromInventory", &GameInventory::ItemUseFromInventory)
        .Add("UpdateSecondaryPrimaryUse", &GameInventory::UpdateSecondaryPrimaryUse)
        .Add("NextInventoryWeapon", &GameInventory::NextInventoryWeapon)
        .Add("PreviousInventoryWeapon", &GameInventory::PreviousInventoryWeapon);
}

// Without an UpdateUI there is no list to fill, so no tiles are built.
void GameInventory::Start() {
    if (UpdateUI::instance()) CreatGameInventory();
}

// The first primary weapon in catalogue order, which IsEquipped takes as equipped while no primary
// is stored. With the types Secondary, Primary, Primary it is 1; a catalogue without a primary
// gives 0.
int GameInventory::PrimaryWeaponIndex() const {
    for (std::size_t i = 0; i < allInventoryInformation.size(); ++i) {
        if (allInventoryInformation.at(i).gunType == gunType::Primary) return static_cast<int>(i);
    }
    return 0;
}

int GameInventory::SecondaryWeaponIndex() const {
    for (std::size_t i = 0; i < allInventoryInformation.size(); ++i) {
        if (allInventoryInformation.at(i).gunType == gunType::Secondary) return static_cast<int>(i);
    }
    return 0;
}

// Compares catalogue indices and does not ask about ownership; UpdateSecondaryPrimaryUse asks only
// for tiles whose weapon is owned.
bool GameInventory::IsEquipped(int i) const {
    return i == GetInt(StaticKey::PrimaryWeapon, PrimaryWeaponIndex()) ||
           i == GetInt(StaticKey::SecondaryWeapon, SecondaryWeaponIndex());
}

// The starting point for Next and Previous. Equipping reads the raw stored number instead, because
// it must refuse a bad selection rather than act on another weapon.
int GameInventory::SelectedWeapon() const {
    return MenuSupport::InRangeOrFirst(GetInt(StaticKey::LastWeaponSelectInInventory, 0),
                                       allInventoryInformation.size(), "stored weapon selection");
}

// Builds one tile for each weapon, in catalogue order and named by its index. Both matter later: a
// press is turned back into an index by MenuSupport::SelectedIndex, and UpdateSecondaryPrimaryUse
// takes child i to be weapon i.
void GameInventory::CreatGameInventory() {
    UpdateUI& ui = Refresher();
    tw::Engine& e = engine();
    for (std::size_t i = 0; i < allInventoryInformation.size(); ++i) {
        const InventoryGame::InventoryInformation& w = allInventoryInformation.at(i);
        const std::string name = std::to_string(i);
        tw::GameObject& button =
            MenuSupport::AddRow(e, *ui.inventoryRef, *ui.inventoryContent, name, "Inventory", gameObject(),
                                "JustUpdateWeaponStatus")
                .button;
        auto& icon = button.Child("ItemIcon").Get<tw::ui::Image>();
        icon.sprite = w.inventorySprite;
        // The native size comes from the sprite, so the sprite has to be set first.
        icon.SetNativeSize();
        button.Child("Title/Text").Get<tw::ui::Text>().text = w.inventoryTitle;
        button.Child("BuyInfo/AmountText").Get<tw::ui::Text>().text = std::to_string(w.inventoryPrice);
        // Only the icon of the weapon's own currency is switched on; the other stays as the row
        // template has it.
        button.Child(w.buyingType == buyingType::Cash ? "BuyInfo/CashImage" : "BuyInfo/MedalImage").SetActive(true);
    }
    // One layout pass after the last tile is added, rather than one for each tile.
    if (auto* list = ui.inventoryContent->GetComponent<tw::ui::LayoutGroup>()) list->Relayout();
    UpdateSecondaryPrimaryUse();
}

// Equips the stored selection if it is owned, then redraws the state of every tile. A selected
// weapon that is not owned changes no slot, so the method also serves as a plain refresh, as at
// the end of CreatGameInventory.
void GameInventory::UpdateSecondaryPrimaryUse() {
    const int raw = GetInt(StaticKey::LastWeaponSelectInInventory, 0);
    // The sign is tested before the cast to an unsigned type. In a catalogue of 12, 0 to 11 pass,
    // and 12 or -1 do not.
    const bool valid = raw >= 0 && static_cast<std::size_t>(raw) < allInventoryInformation.size();
    if (!valid) {
        // Nothing is equipped from a selection the catalogue does not hold.
        tw::Log::Warning("stored weapon selection " + std::to_string(raw) + " is outside the catalogue of " +
                         std::to_string(allInventoryInformation.size()) + "; nothing equipped");
    } else if (Owned(raw)) {
        const InventoryGame::InventoryInformation& w = allInventoryInformation.at(static_cast<std::size_t>(raw));
        if (w.gunType == gunType::Primary) {
            // Each slot stores two numbers: the catalogue index, which IsEquipped compares, and
            // the weapon's RFPSWeaponOrderIndex. They must change together, or the tile marked as
            // equipped and the stored order index would name different weapons.
            SetInt(StaticKey::PrimaryWeapon, raw);
            SetInt(StaticKey::RFPSPrimaryWeapon, w.RFPSWeaponOrderIndex);
        } else if (w.gunType == gunType::Secondary) {
            SetInt(StaticKey::SecondaryWeapon, raw);
            SetInt(StaticKey::RFPSSecondaryWeapon, w.RFPSWeaponOrderIndex);
        }
    }
    UpdateUI& ui = Refresher();
    tw::GameObject& content = *ui.inventoryContent;
    // Bounded by both counts, so neither surplus children nor weapons without a tile are touched.
    for (int i = 0; i < content.childCount() && static_cast<std::size_t>(i) < allInventoryInformation.size(); ++i) {
        tw::GameObject& tile = content.GetChild(i);
        tw::GameObject& buyInfo = tile.Child("BuyInfo");
        tw::GameObject& selectInfo = tile.Child("SelectInfo");
        // An owned tile swaps its price for a label: the gun type if the weapon is equipped, "Use"
        // if not. An unowned tile shows the price.
        if (Owned(i)) {
            buyInfo.SetActive(false);
            selectInfo.SetActive(true);
            selectInfo.Child("InfoText").Get<tw::ui::Text>().text =
                IsEquipped(i) ? std::string(ToString(allInventoryInformation.at(static_cast<std::size_t>(i)).gunType))
                              : std::string("Use");
        } else {
            buyInfo.SetActive(true);
            selectInfo.SetActive(false);
        }
    }
    ui.GameInventoryScreenUI();
}

// A tile press only moves the selection and refreshes the screen. Nothing is equipped until
// ItemUseFromInventory or a purchase.
void GameInventory::JustUpdateWeaponStatus() {
    MenuSupport::Click();
    SetInt(StaticKey::LastWeaponSelectInInventory, MenuSupport::SelectedIndex());
    Refresher().GameInventoryScreenUI();
}

void GameInventory::NextInventoryWeapon() {
    const int count = static_cast<int>(allInventoryInformation.size());
    const int next = SelectedWeapon() + 1;
    // Wraps at the end: with 5 weapons, index 4 gives 5, which is stored as 0.
    SetInt(StaticKey::LastWeaponSelectInInventory, next >= count ? 0 : next);
    Refresher().GameInventoryScreenUI();
}

void GameInventory::PreviousInventoryWeapon() {
    const int count = static_cast<int>(allInventoryInformation.size());
    const int previous = SelectedWeapon() - 1;
    // Wraps at the start: with 5 weapons, index 0 gives -1, which is stored as 4.
    SetInt(StaticKey::LastWeaponSelectInInventory, previous < 0 ? count - 1 : previous);
    Refresher().GameInventoryScreenUI();
}

// Charges the price of the selected weapon in its own currency, marks it owned and equips it. Each
// refusal returns before the balance or the ownership record has changed.
void GameInventory::ItemBuyFromInventory() {
    const int raw = GetInt(StaticKey::LastWeaponSelectInInventory, 0);
    // Buying needs the very weapon shown: a selection outside the
    // catalogue buys nothing.
    const InventoryGame::InventoryInformation& w = getSelectedInventoryInformation(raw);
    if (Owned(raw)) {
        // Never charged twice for one weapon.
        tw::Log::Warning("weapon " + std::to_string(raw) + " is owned already");
        return;
    }
    GameEconomy& economy = Economy();
    const int price = w.inventoryPrice;
    if (w.buyingType == buyingType::Cash) {
        // Checked before subtracting: a balance that is too low opens the in-app pop-up and ends
        // the purchase here.
        if (!economy.CheckRequiredCash(price)) {
            tw::Log::Info("Cash Is Low");
            MenuSupport::Controller().GoToPopUpInAppScreen();
            return;
        }
        economy.SubtractCash(price);
    } else {
        if (!economy.CheckRequiredMedal(price)) {
            tw::Log::Info("Medal Is Low");
            MenuSupport::Controller().GoToPopUpInAppScreen();
            return;
        }
        economy.SubtractMedal(price);
    }
    // Ownership is stored before the update below, which equips only owned weapons. In the other
    // order the new weapon would keep its price tag and stay unequipped.
    SetInt(Keys::ItemBuyStatus(raw), 1);
    UpdateSecondaryPrimaryUse();
    MenuSupport::Controller().GoToPopUpSuccessfulScreen();
}

// Using a weapon is equipping the stored selection. The same pass relabels the tiles, so the
// weapon it replaces in that slot goes back to "Use".
void GameInventory::ItemUseFromInventory() { UpdateSecondaryPrimaryUse(); }
