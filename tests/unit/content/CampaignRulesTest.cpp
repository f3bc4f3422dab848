// The campaign rules on a small fixture (one level, a shop of six guns):
// each case breaks one rule, or bends one without breaking it, and the
// message names the file, the field and the figures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestAssets.h"
#include "game/content/CampaignRules.h"
#include "game/content/ContentLoader.h"
#include "platform/Json.h"

namespace {

// Checks CheckCampaignRules by editing a known-good campaign and comparing the refusal word for
// word. Gun and Shop build the two halves of a weapon, its kit figures and its shop entry, which
// RFPSWeaponOrderIndex ties together. Fixture assembles them with one level's layout, and each
// RuleCase changes a fresh copy before the rules run. A last test sends the shipped files through
// LoadContent, to show that loading applies the same rules.
KitWeapon Gun(std::string name, tw::WeaponKind kind, float damage, float rate, int magazine, float range) {
    KitWeapon w;
    w.name = std::move(name);
    w.kind = kind;
    w.damage = damage;
    w.fireRate = rate;
    w.magazine = magazine;
    w.range = range;
    return w;
}

// The kit slot is an index into Content::kitWeapons, so an entry's figures come from the Gun
// stored there and its price from here.
InventoryGame::InventoryInformation Shop(std::string title, int price, gunType slot, int kitSlot, bool sniper = false,
                                         buyingType currency = buyingType::Cash) {
    InventoryGame::InventoryInformation w;
    w.inventoryTitle = std::move(title);
    w.inventoryPrice = price;
    w.gunType = slot;
    w.RFPSWeaponOrderIndex = kitSlot;
    w.gunIsSniper = sniper;
    w.buyingType = currency;
    return w;
}

// Start 30 m from the campaign enemy; the sniper pose 14 m up, 57 m from
// its enemy. Pistols in kit slots 0 and 1, rifles in 2 and 3, sniper
// rifles in 7 and 8, the grenade in 10.
Content Fixture() {
    Content c;
    // The fill makes every index from 0 to 10 valid. Slots 4, 5, 6 and 9 stay "Spare", and no shop
    // entry points at them.
    c.kitWeapons.resize(11, Gun("Spare", tw::WeaponKind::Rifle, 1, 1, 1, 1));
    c.kitWeapons[0] = Gun("P9", tw::WeaponKind::Pistol, 25, 3, 15, 50);
    c.kitWeapons[1] = Gun("Hammer", tw::WeaponKind::Pistol, 45, 2, 16, 60);
    c.kitWeapons[2] = Gun("Carbine", tw::WeaponKind::Rifle, 30, 8, 30, 150);
    c.kitWeapons[3] = Gun("AR", tw::WeaponKind::Rifle, 36, 8, 32, 170);
    c.kitWeapons[7] = Gun("Longbow", tw::WeaponKind::Sniper, 120, 0.8f, 5, 600);
    c.kitWeapons[8] = Gun("Thunder", tw::WeaponKind::Sniper, 200, 0.9f, 10, 1200);
    c.kitWeapons[10] = Gun("Frag", tw::WeaponKind::Grenade, 150, 1, 1, 30);
    // The order fixes the indexes in the expected messages: AR is [1], Hammer [3], Thunder [5].
    // Within each pair the dearer gun is better in every figure; by damage x fire rate, AR has 288
    // against 240, Hammer 90 against 75 and Thunder 180 against 96.
    c.weapons = {Shop("Carbine", 0, gunType::Primary, 2),
                 Shop("AR", 9000, gunType::Primary, 3),
                 Shop("P9", 1000, gunType::Secondary, 0),
                 Shop("Hammer", 4000, gunType::Secondary, 1),
                 Shop("Longbow", 1500, gunType::Primary, 7, true),
                 Shop("Thunder", 60, gunType::Primary, 8, true, buyingType::Medal)};
    Story::StoryInformation story;
    story.storySceneName = "Story1";
    story.allLevelInformation.resize(1);
    c.stories = {story};
    LevelLayout level;
    level.boundsMin = {-60, 0, -60};
    level.boundsMax = {60, 40, 60};
    level.PlayerPosition = {{0, 0, -50}, {}};
    // From here to the sniper enemy at the origin is 55 m along z and 14 m down: the root of 3221,
    // about 56.8, which the messages print as 57 m.
    level.PlayerPositionSniper = {{0, 14, -55}, {}};
    level.LevelEnemy = {{{0, 0, -20}, 180}};
    level.LevelEnemySniper = {{{0, 0, 0}, 180}};
    StoryLayout layout;
    layout.levels = {level};
    c.layouts = {layout};
    return c;
}

// Returns a reference into c, so an edit made through it changes the content under test.
LevelLayout& Level(Content& c) { return c.layouts.at(0).levels.at(0); }

struct RuleCase {
    const char* name;
    // Receives a fresh fixture for each case, so edits never add up across cases.
    std::function<void(Content&)> edit;
    std::string message;  // empty: the edit keeps to every rule
};

const std::string Layout = "content/levels/Story1.json: levels[0].";
// Stops at the open bracket so that a case can add its own index. Both prefixes must stand above
// Cases, whose initialiser reads them: globals in one source file are built in order of
// definition.
const std::string Shop0 = "content/weapons.json: allInventoryInformation[";

// Some figures behind the cases: the added sniper enemy is 250 + 55 = 305 m off along z, and 14 m
// of height does not change the rounded value. Thunder at 0.25 shots makes 200 x 0.25 = 50 against
// Longbow's 96. Longbow at 20000 cash costs more than AR and has a smaller magazine, yet passes
// because sniper rifles are not compared with other primaries.
const RuleCase Cases[] = {
    {"FixtureKeepsEveryRule", [](Content&) {}, ""},
    // Where enemies start.
    {"FarFromTheStartButInViewOfWhereThePlayerWalks",
     [](Content& c) {
         Level(c).boundsMax.z = 200;
         // This enemy is 200 m from the start at z -50, but the level now reaches z 200, so the
         // player can walk close enough to see it.
         Level(c).LevelEnemy.push_back({{0, 0, 150}, 180});
     },
     ""},
    {"WalledOffFromEveryWhereThePlayerWalks",
     [](Content& c) {
         LevelLayout& l = Level(c);
         l.boundsMin.x = -10;
         l.boundsMax = {10, 40, 200};
         // The wall is 30 m wide in a level only 20 m wide, so there is no way round it. Its near
         // face lies at z -41, and 150 + 41 gives the 191 m in the message.
         l.props.push_back({"building", {0, 0, -40}, {30, 10, 2}, 0});
         l.LevelEnemy.push_back({{0, 0, 150}, 180});
     },
     Layout + "LevelEnemy[1].position: stands 200 m from the player's start and 191 m from where the player can "
              "walk: beyond the campaign camera's 100 m view"},
    {"AHugeLevelIsWalkedOnACoarserGrid",
     [](Content& c) {
         // The level is twenty million metres a side. One cell per metre would mean 4e14 cells, so
         // the check can finish only if its cells grow with the level.
         Level(c).boundsMin = {-1e7f, 0, -1e7f};
         Level(c).boundsMax = {1e7f, 40, 1e7f};
         Level(c).LevelEnemy.push_back({{0, 0, 5e6f}, 180});
     },
     ""},
    {"SniperEnemyBeyondTheSniperView", [](Content& c) { Level(c).LevelEnemySniper.push_back({{0, 0, 250}, 180}); },
     Layout + "LevelEnemySniper[1].position: stands 305 m from the sniper position: beyond the sniper camera's 300 m view"},
    // The shop.
    {"DearerRifleWithLessRange", [](Content& c) { c.kitWeapons[3].range = 100; },
     Shop0 + "1].inventoryPrice: AR costs 9000 cash but is no better than Carbine at 0 cash: range 100 m < 150 m"},
    {"DearerRifleWithTheSameFigures", [](Content& c) { c.kitWeapons[3] = c.kitWeapons[2]; },
     Shop0 + "1].inventoryPrice: AR costs 9000 cash but is no better than Carbine at 0 cash: the same figures"},
    {"DearerPistolWithASmallerMagazine", [](Content& c) { c.kitWeapons[1].magazine = 7; },
     Shop0 + "3].inventoryPrice: Hammer costs 4000 cash but is no better than P9 at 1000 cash: magazine 7 < 15"},
    {"MedalsRankAboveCash", [](Content& c) { c.kitWeapons[8].fireRate = 0.25f; },
     Shop0 + "5].inventoryPrice: Thunder costs 60 medals but is no better than Longbow at 1500 cash: "
             "damage x fire rate 50 < 96"},
    {"EveryFigureWorseAtOnce",
     [](Content& c) { c.kitWeapons[3] = Gun("AR", tw::WeaponKind::Rifle, 20, 6, 20, 100); },
     Shop0 + "1].inventoryPrice: AR costs 9000 cash but is no better than Carbine at 0 cash: "
             "damage x fire rate 120 < 240, range 100 m < 150 m, magazine 20 < 30"},
    {"SniperRiflesAreTheirOwnSlot", [](Content& c) { c.weapons[4].inventoryPrice = 20000; }, ""},
    // Reach.
    {"PistolShortOfTheNearestEnemy", [](Content& c) { c.kitWeapons[0].range = 20; },
     "kit/weapon_order.json: weapons[0].range: P9's 20 m reaches no enemy from the start of Story1 level 1 "
     "(the nearest stands at 30 m)"},
    {"SniperRifleShortOfASniperEnemy", [](Content& c) { c.kitWeapons[7].range = 40; },
     "kit/weapon_order.json: weapons[7].range: Longbow's 40 m falls short of a sniper-mode enemy of Story1 level 1 "
     "at 57 m"},
};

class CampaignRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CampaignRules, RefuseWhatBreaksThemWithTheFieldAndFigures) {
    Content c = Fixture();
    GetParam().edit(c);
    if (GetParam().message.empty()) {
        EXPECT_NO_THROW(CheckCampaignRules(c));
        return;
    }
    try {
        CheckCampaignRules(c);
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below does not see it.
        FAIL() << "passed";
    } catch (const ContentError& e) {
        // The whole text is compared, so a change in wording, rounding or the order of figures in
        // CheckCampaignRules must be made in Cases too.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CampaignRules, ::testing::ValuesIn(Cases),
                         [](const auto& c) { return std::string(c.param.name); });

// The loader applies the rules: the shipped content with its old 25 m
// shotgun does not load.
TEST(CampaignRulesAtLoad, TheShippedShopWithAShortShotgunIsRefused) {
    tw::FileAssets shipped = tw::test::ShippedAssets();
    // The shipped files are copied into memory so that the kit can be altered without writing to
    // disk.
    MemoryAssets assets;
    for (const char* file : {ContentFiles::Kit, ContentFiles::Stories, ContentFiles::Weapons, ContentFiles::Quests,
                             ContentFiles::Tips, ContentFiles::DailyRewards}) {
        assets.files[file] = shipped.ReadText(file).value();
    }
    for (int s = 1; s <= 5; ++s) {
        const std::string name = "content/levels/Story" + std::to_string(s) + ".json";
        assets.files[name] = shipped.ReadText(name).value();
    }
    // The unaltered copy must load first; only then can the refusal below be put down to the
    // changed range.
    EXPECT_NO_THROW(LoadContent(assets, GameSceneNames()));
    tw::Json kit = tw::Json::parse(assets.files[ContentFiles::Kit]);
    for (auto& w : kit["weapons"]) {
        // The gun is found by name. If the shipped kit renames it, nothing is altered, the second
        // load succeeds and the test ends at FAIL.
        if (w["name"] == "Breacher 12G") w["range"] = 25;
    }
    assets.files[ContentFiles::Kit] = kit.dump();
    try {
        LoadContent(assets, GameSceneNames());
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "content/weapons.json: allInventoryInformation[5].inventoryPrice: Breacher 12G costs 6000 cash but "
                  "is no better than TK-4 Carbine at 0 cash: range 25 m < 150 m");
    }
}

}  // namespace
