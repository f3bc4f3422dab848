// Story and level rows (locks, stars, modes) and the weapon inventory
// (tiles, buying, equipping, browsing).
#include "MenuFixture.h"

#include "game/content/GameInventory.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/ui/RectTransform.h"

namespace {

using menutest::MenuFixture;

// Checks the menu's story, level and weapon lists by comparing what their rows show with what the
// store holds. Values that the opening state depends on are stored before EnterMenu; the test then
// opens a screen and presses rows or buttons. Row numbers start at 0 and also appear in the stored
// keys, so row 2 of story 1 takes its campaign stars from 1StoryLevelStars2. The inventory tests
// turn on one stored selection, LastWeaponSelectInInventory, which pressing a tile and stepping
// through the weapons both change and which buying and equipping act on.
class SelectionTest : public MenuFixture {
protected:
    bool Pressable(int level) { return Row(Ui().levelContent, level).Get<tw::ui::Button>().interactable; }
    bool Locked(int level) { return Row(Ui().levelContent, level).Child("LockIcon").activeSelf(); }
    // Counts the stars painted in exactly the UI's starColor. A locked row has its whole star
    // group switched off, and -1 keeps that apart from an open level with no stars earned, which
    // gives 0.
    int ColouredStars(int level) {
        tw::GameObject& stars = Row(Ui().levelContent, level).Child("Stars");
        int n = 0;
        for (int i = 0; i < stars.childCount(); ++i) {
            if (stars.GetChild(i).Get<tw::ui::Image>().color == tw::ui::Color(Ui().starColor)) ++n;
        }
        return stars.activeSelf() ? n : -1;
    }
};

TEST_F(SelectionTest, RowsUnlockInOrderAndShowTheStarsOfTheMode) {
    // The two modes keep separate records: the SM prefix marks the sniper keys. Level 0 gets stars
    // only in sniper mode and level 2 only in the campaign, so a row that read the wrong mode's
    // key would show the wrong count.
    SetInt("1StoryLevelCompleted", 3);
    SetInt("1StoryLevelStars2", 2);
    SetInt("SM1StoryLevelStars0", 3);
    EnterMenu();
    EXPECT_EQ(Ui().storyContent->childCount(), 5);
    EXPECT_EQ(Row(Ui().storyContent, 1).Child("Text").Get<tw::ui::Text>().text, "Harbour Lights");

    // Empty store: story 0, only its first level playable, no star coloured.
    Controller().SetCampaignModeStatus();
    ASSERT_EQ(Ui().levelContent->childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Pressable(i), i == 0) << i;
        EXPECT_EQ(Locked(i), i != 0) << i;
    }
    EXPECT_EQ(ColouredStars(0), 0);

    // Story 1 with unlock mark 3: levels 0..3 open, its stars per mode.
    Press(Row(Ui().storyContent, 1));
    // The unlock mark is the highest open row, not a count of open rows: 3 opens rows 0, 1, 2 and
    // 3, four in all.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Pressable(i), i <= 3) << i;
    EXPECT_EQ(Row(Ui().levelContent, 0).Child("LevelTitle").Get<tw::ui::Text>().text, "Pier Nine");
    // Each row's badge shows its own level number.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Row(Ui().levelContent, i).Child("Number").Get<tw::ui::Text>().text, std::to_string(i + 1)) << i;
    }
    EXPECT_EQ(ColouredStars(2), 2);
    EXPECT_EQ(ColouredStars(0), 0);
    EXPECT_EQ(ColouredStars(4), -1);  // hidden behind the lock

    Controller().BackToMenuScreen();
    Controller().SetSniperModeStatus();
    EXPECT_EQ(GetInt("SniperMode"), 1);
    // Story 1 is still the chosen story, but its campaign mark of 3 does not carry over. No sniper
    // mark is stored, so only level 0 opens, with the 3 stars from SM1StoryLevelStars0, and level
    // 2 goes back behind its lock.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Pressable(i), i == 0) << i;
    EXPECT_EQ(ColouredStars(0), 3);
    EXPECT_EQ(ColouredStars(2), -1);
    // Showing the main menu returns to the campaign.
    Controller().BackToMenuScreen();
    EXPECT_EQ(GetInt("SniperMode"), 0);
}

TEST_F(SelectionTest, PanelsSwitchAndRebuiltRowsReplaceTheOldOnes) {
    EnterMenu();
    Controller().GoToStoryAndLevelScreen();
    EXPECT_TRUE(Shown(Ui().StoryScreen));
    EXPECT_FALSE(Shown(Ui().LevelScreen));
    // Of these two calls, backtoStory brings up the level panel and gotoStory the story panel.
    Ui().backtoStory();
    EXPECT_TRUE(Shown(Ui().LevelScreen));
    EXPECT_FALSE(Shown(Ui().StoryScreen));
    Ui().gotoStory();
    EXPECT_TRUE(Shown(Ui().StoryScreen));
    // Each call builds the rows again. The frame that follows lets the replaced rows go before
    // they are counted; if they stayed, the list would hold more than 7.
    for (int i = 0; i < 3; ++i) Ui().GameStoryAndLevleScreenUI();
    Frames(1);
    EXPECT_EQ(Ui().levelContent->childCount(), 7);
    // Row and button "6" of the levels, the weapons and the quests; the
    // destroyed rows are gone.
    EXPECT_EQ(engine().FindAll("6").size(), 6u);
}

class InventoryTest : public MenuFixture {
protected:
    GameInventory& Inv() { return *GameInventory::instance(); }
    tw::GameObject& Tile(int i) { return Row(Ui().inventoryContent, i); }
    std::string TileInfo(int i) { return Tile(i).Child("SelectInfo/InfoText").Get<tw::ui::Text>().text; }
    // A failed ASSERT leaves only this helper, not the test that called it, so the lines after a
    // failed Select or Buy still run and may report failures of their own.
    void Select(int i) {
        ASSERT_TRUE(Press(Tile(i)));
        EXPECT_EQ(GetInt("LastWeaponSelectInInventory"), i);
    }
    void Buy() { ASSERT_TRUE(Press(*Ui().gunBuyButton)); }
};

TEST_F(InventoryTest, FirstStartOwnsWeaponZeroAsPrimaryAndPricesTheRest) {
    EnterMenu();
    Controller().GoToInventoryScreen();
    ASSERT_EQ(Ui().inventoryContent->childCount(), 12);
    EXPECT_TRUE(Tile(0).Child("SelectInfo").activeSelf());
    EXPECT_EQ(TileInfo(0), "Primary");
    for (int i = 1; i < 12; ++i) {
        EXPECT_TRUE(Tile(i).Child("BuyInfo").activeSelf()) << i;
        // The price icon must match the catalogue's currency, and the two checks together demand
        // that exactly one of the icons is on.
        const bool cash = Inv().allInventoryInformation.at(static_cast<std::size_t>(i)).buyingType == buyingType::Cash;
        EXPECT_EQ(Tile(i).Child("BuyInfo/CashImage").activeSelf(), cash) << i;
        EXPECT_EQ(Tile(i).Child("BuyInfo/MedalImage").activeSelf(), !cash) << i;
    }
    EXPECT_EQ(Tile(3).Child("BuyInfo/AmountText").Get<tw::ui::Text>().text, "2500");
    EXPECT_EQ(Ui().gunTitle->text, "TK-4 Carbine");
    EXPECT_TRUE(Shown(Ui().gunTypeInfo));
    EXPECT_FALSE(Shown(Ui().gunBuyButton));
    EXPECT_EQ(Text(Ui().invGernadeText), "5");
    EXPECT_EQ(Text(Ui().invArmorText), "2");
}

TEST_F(InventoryTest, BuyingWithExactlyThePriceEquipsItInItsSlot) {
    // Exactly the price of weapon 1, the edge of what can be afforded: 1000 - 1000 leaves 0 and
    // the purchase must still go through.
    SetInt("Cash", 1000);
    EnterMenu();
    Controller().GoToInventoryScreen();
    Select(1);  // P9 Sidearm, 1000 cash, secondary at kit position 0
    EXPECT_TRUE(Shown(Ui().gunBuyButton));
    EXPECT_EQ(Text(Ui().gunPriceValue), "1000");
    Buy();
    EXPECT_EQ(GetInt("Cash"), 0);
    EXPECT_EQ(GetInt("ItemBuyStatus1"), 1);
    EXPECT_EQ(GetInt("SecondaryWeapon"), 1);
    // SecondaryWeapon holds the catalogue number, 1, while RFPSSecondaryWeapon holds the weapon's
    // position in the kit, 0. The two numberings differ and must not be swapped.
    EXPECT_EQ(GetInt("RFPSSecondaryWeapon"), 0);
    EXPECT_EQ(GetInt("RFPSPrimaryWeapon"), 2);  // the other slot untouched
    EXPECT_TRUE(Shown(Controller().popUpSuccessfulScreen));
    EXPECT_EQ(TileInfo(1), "Secondary");
    EXPECT_EQ(Ui().gunTypeInfo->Child("Text").Get<tw::ui::Text>().text, "Secondary");
    Controller().BackFromPopUpScreen();
    EXPECT_FALSE(Shown(Controller().popUpSuccessfulScreen));
    // Bought once only, however the buy is reached.
    SetInt("Cash", 5000);
    // Goes round the button and calls the purchase itself. Weapon 1 is still selected and already
    // marked as bought, so the new 5000 must stay whole.
    GameInventory::instance()->ItemBuyFromInventory();
    EXPECT_EQ(GetInt("Cash"), 5000);
}

TEST_F(InventoryTest, TooLittleCashOrMedalsChangesNothing) {
    struct Case {
        int weapon;
        const char* line;
    };
    // One weapon for each currency: weapon 3 costs 2500 cash against 100 held, and weapon 9 costs
    // more than the 5 medals held. Both balances are set again on each pass because the passes
    // share one store.
    for (Case c : {Case{3, "Cash Is Low"}, Case{9, "Medal Is Low"}}) {
        SetInt("Cash", 100);
        SetInt("Medal", 5);
        EnterMenu();
        Controller().GoToInventoryScreen();
        Select(c.weapon);
        // Read after the selection and before the purchase, so the later comparison shows what the
        // failed purchase did and nothing earlier.
        const int primary = GetInt("PrimaryWeapon");
        tw::LogCapture log;
        Buy();
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_TRUE(Shown(Controller().popUpInAppScreen));
        EXPECT_FALSE(Shown(Controller().popUpSuccessfulScreen));
        EXPECT_EQ(GetInt("Cash"), 100);
        EXPECT_EQ(GetInt("Medal"), 5);
        EXPECT_EQ(GetInt("ItemBuyStatus" + std::to_string(c.weapon)), -1);
        EXPECT_EQ(GetInt("PrimaryWeapon"), primary);
        Controller().BackFromPopUpScreen();
        EXPECT_FALSE(Shown(Controller().popUpInAppScreen));
    }
}

TEST_F(InventoryTest, BrowsingWrapsAndOnlyUseEquips) {
    // Marked as owned before the menu opens, so the tile offers "Use" instead of a price.
    SetInt("ItemBuyStatus4", 1);  // an owned secondary, not equipped
    EnterMenu();
    Controller().GoToInventoryScreen();
    // The selection starts at 0, so one step back lands on 11, the last of 12, and one step
    // forward from there returns to 0.
    Controller().PreviousInventoryWeapon();
    EXPECT_EQ(GetInt("LastWeaponSelectInInventory"), 11);
    Controller().NextInventoryWeapon();
    EXPECT_EQ(GetInt("LastWeaponSelectInInventory"), 0);
    Select(4);
    EXPECT_EQ(TileInfo(4), "Use");
    EXPECT_TRUE(Shown(Ui().gunUseButton));
    // Selecting an owned weapon equips nothing: the slot still reads -1 until the use button is
    // pressed.
    EXPECT_EQ(GetInt("RFPSSecondaryWeapon"), -1);
    ASSERT_TRUE(Press(*Ui().gunUseButton));
    EXPECT_EQ(GetInt("RFPSSecondaryWeapon"), 4);
    EXPECT_EQ(TileInfo(4), "Secondary");
    EXPECT_FALSE(Shown(Ui().gunUseButton));
}

TEST_F(InventoryTest, TheCardRowFollowsTheSelection) {
    EnterMenu();
    Controller().GoToInventoryScreen();
    const tw::ui::Rect canvas{0, 0, 1280, 800};
    // The content's parent is the window the cards are seen through. It is measured once, while
    // each card is measured again after every selection because the row moves beneath it.
    const tw::ui::Rect view = Ui().inventoryContent->parent()->Get<tw::ui::RectTransform>().CanvasRect(canvas);
    // Checks that the selected card alone carries the mark and that its left and right edges both
    // lie inside the visible row.
    auto expectShown = [&](int selected) {
        for (int i = 0; i < 12; ++i) EXPECT_EQ(Tile(i).Child("Selected").activeSelf(), i == selected) << selected << "/" << i;
        const tw::ui::Rect card = Tile(selected).Get<tw::ui::RectTransform>().CanvasRect(canvas);
        EXPECT_GE(card.x, view.x) << selected;
        EXPECT_LE(card.x + card.width, view.x + view.width) << selected;
    };
    // Twelve cards of 260 overflow the 1220 row: the later ones start out of view.
    EXPECT_GT(Tile(11).Get<tw::ui::RectTransform>().CanvasRect(canvas).x, view.x + view.width);
    for (int i = 1; i < 12; ++i) {
        Controller().NextInventoryWeapon();
        expectShown(i);
    }
    Controller().NextInventoryWeapon();  // wraps to the first card
    expectShown(0);
    Controller().PreviousInventoryWeapon();  // and back to the last
    expectShown(11);
    // A card pressed half in view comes whole into it.
    Controller().NextInventoryWeapon();
    expectShown(0);
    // Stepping on from card 11 has wrapped to card 0 and brought the row back to its start. At 260
    // a card, card 4 then runs from about 1040 to 1300, across the end of the 1220 row. The two
    // asserts confirm that it is cut before it is pressed.
    const tw::ui::Rect half = Tile(4).Get<tw::ui::RectTransform>().CanvasRect(canvas);
    ASSERT_LT(half.x, view.x + view.width);
    ASSERT_GT(half.x + half.width, view.x + view.width);
    Select(4);
    expectShown(4);
}

TEST_F(InventoryTest, EveryWeaponHasAPictureOfItsOwnShape) {
    EnterMenu();
    Controller().GoToInventoryScreen();
    const auto& weapons = Inv().allInventoryInformation;
    std::vector<std::shared_ptr<const tw::Picture>> pictures;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        auto picture = tw::Pictures::Of(engine()).Find(weapons.at(i).inventorySprite.name);
        ASSERT_NE(picture, nullptr) << i;
        pictures.push_back(picture);
        EXPECT_EQ(Tile(static_cast<int>(i)).Child("ItemIcon").Get<tw::ui::Image>().sprite, weapons.at(i).inventorySprite);
    }
    Select(5);
    EXPECT_EQ(Ui().mainGunImage->sprite, weapons.at(5).inventorySprite);
    // Not a tint of another: the outlines themselves differ, in more than
    // one pixel of fifty.
    auto drawn = [](const tw::Picture& p, std::size_t k) { return p.rgba[k * 4 + 3] > 128; };
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            const tw::Picture& pa = *pictures[a];
            const tw::Picture& pb = *pictures[b];
            // One index k walks both pictures, so they need the same number of pixels.
            ASSERT_EQ(pa.width * pa.height, pb.width * pb.height);
            const std::size_t n = static_cast<std::size_t>(pa.width * pa.height);
            std::size_t differ = 0;
            // Each mismatch adds 1. For a picture of 10000 pixels, more than 200 must differ.
            for (std::size_t k = 0; k < n; ++k) differ += drawn(pa, k) != drawn(pb, k);
            EXPECT_GT(differ, n / 50) << weapons.at(a).inventoryTitle << " / " << weapons.at(b).inventoryTitle;
        }
    }
}

TEST_F(InventoryTest, TheDetailPanelBarsMeasureAgainstTheBestInTheShop) {
    // The shop's best: damage 200 (Thunder .50), 12 shots a second (the
    // SMGs), 1200 m (Thunder .50), 40 rounds (Stinger SMG, Warden BR).
    struct Case {
        int weapon;
        float damage, fireRate, range, magazine;
        const char* texts[4];
    };
    // Each fraction is the weapon's figure over the shop's best. Weapon 0 gives 30 / 200 = 0.15
    // for damage and 30 / 40 = 0.75 for the magazine. A new best in the catalogue changes the
    // expected fractions of every weapon here.
    const Case cases[] = {
        {0, 30 / 200.f, 8 / 12.f, 150 / 1200.f, 30 / 40.f, {"30", "8/s", "150 m", "30"}},
        {2, 120 / 200.f, 0.8f / 12.f, 600 / 1200.f, 5 / 40.f, {"120", "0.8/s", "600 m", "5"}},
        {8, 26 / 200.f, 1, 170 / 1200.f, 1, {"26", "12/s", "170 m", "40"}},
        {11, 1, 0.9f / 12.f, 1, 10 / 40.f, {"200", "0.9/s", "1200 m", "10"}},
    };
    EnterMenu();
    Controller().GoToInventoryScreen();
    // The index r runs through these names, the fractions and the texts together, so all three
    // must keep the same order.
    const char* rows[] = {"Damage", "FireRate", "Range", "Magazine"};
    for (const Case& c : cases) {
        Select(c.weapon);
        const float fractions[] = {c.damage, c.fireRate, c.range, c.magazine};
        for (int r = 0; r < 4; ++r) {
            tw::GameObject& row = Ui().gunStats->Child(rows[r]);
            EXPECT_NEAR(row.Child("Bar/Fill").Get<tw::ui::Image>().fillAmount(), fractions[r], 1e-5) << c.weapon << " " << rows[r];
            EXPECT_EQ(row.Child("Value").Get<tw::ui::Text>().text, c.texts[r]) << c.weapon << " " << rows[r];
        }
    }
}

TEST_F(InventoryTest, ASelectionOutsideTheCatalogueShowsWeaponZeroAndEquipsNothing) {
    SetInt("LastWeaponSelectInInventory", 40);
    // Set up before EnterMenu so that a warning logged while the menu starts is counted too.
    tw::LogCapture log;
    EnterMenu();
    Controller().GoToInventoryScreen();
    EXPECT_EQ(Ui().gunTitle->text, "TK-4 Carbine");
    EXPECT_GE(log.Count(tw::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 0);
    EXPECT_EQ(GetInt("PrimaryWeapon"), -1);
    Controller().NextInventoryWeapon();
    // The step counts from the weapon shown, 0, and not from the stored 40, so it lands on 1.
    EXPECT_EQ(GetInt("LastWeaponSelectInInventory"), 1);
}

TEST_F(InventoryTest, AnUnownedSelectionAtMenuStartEquipsNothing) {
    // Weapon 5 is in the catalogue but has not been bought, so being the stored selection must not
    // make it the primary. The kit position stays at 2.
    SetInt("LastWeaponSelectInInventory", 5);
    EnterMenu();
    EXPECT_EQ(GetInt("PrimaryWeapon"), -1);
    EXPECT_EQ(GetInt("RFPSPrimaryWeapon"), 2);
}

}  // namespace
