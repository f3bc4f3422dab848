// The loader against small in-memory content: what it reads, and the exact
// message for each kind of bad content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include <optional>
#include <string>
#include <vector>

#include "TestAssets.h"
#include "game/content/ContentLoader.h"
#include "game/content/MissionInformation.h"
#include "platform/Json.h"

namespace {

// Feeds LoadContent a complete set of small JSON files held in memory and checks either the
// records it returns or the ContentError it throws. The texts below are the valid building blocks;
// Documents assembles them into editable JSON values, and Assets() turns those back into text so
// that the loader's own parsing is exercised. Table cases apply Edits to one document and expect
// an exact message. Syntax errors and oversized numbers are written as raw text instead, and the
// last test covers stories that supply their own scene names.
const char* const RifleSlot =
    R"({"name": "Rifle", "kind": "rifle", "damage": 30, "fireRate": 8, "magazine": 30,
        "reloadTime": 2.2, "range": 150, "scopeZoom": 1})";
// A sniper kind needs a scopeZoom above 1, and SniperWithoutScope breaks just that by setting it
// to 1.
const char* const SniperSlot =
    R"({"name": "Scoped", "kind": "sniper", "damage": 120, "fireRate": 0.8, "magazine": 5,
        "reloadTime": 3, "range": 600, "scopeZoom": 4})";
// fuseTime and blastRadius appear only on the grenade; GrenadeWithoutRadius shows that leaving the
// radius out is an error there.
const char* const GrenadeSlot =
    R"({"name": "Frag", "kind": "grenade", "damage": 150, "fireRate": 1, "magazine": 1,
        "reloadTime": 1, "range": 30, "scopeZoom": 1, "fuseTime": 3, "blastRadius": 8})";

// The time has a fraction that binary floats hold exactly, so reading it as an integer would show.
// The loader wants both ammunition counts and the cash reward above 0, while grenades and medals
// may be 0.
const char* const Level =
    R"({"levelNo": "1", "levelTitle": "Gate", "levelDescription": "Take the gate.",
        "levelSprite": "level_0_0", "questType": "KillEnemyHeadShot", "PrimaryWeaponAmo": 120,
        "SecondaryWeaponAmo": 40, "GrenadeAmo": 2, "timeToCompleteLevel": 150.5,
        "levelCashReward": 400, "levelMedalReward": 3})";

// Weapon 0 meets the rules for the first-run weapon: Primary, kit slot 2 and free. Weapon 1 must
// have a price, and its sniper flag must agree with the kind of gun in slot 7. It is also the only
// sniper rifle, which the loader requires at least one of.
const char* const Weapons = R"({"allInventoryInformation": [
    {"inventoryNo": "1", "inventoryTitle": "Carbine", "inventoryDescription": "Starter.",
     "inventorySprite": "weapon_0", "inventoryPrice": 0, "gunType": "Primary", "buyingType": "Cash",
     "RFPSWeaponOrderIndex": 2, "gunIsSniper": false},
    {"inventoryNo": "2", "inventoryTitle": "Longbow", "inventoryDescription": "Scoped.",
     "inventorySprite": "weapon_1", "inventoryPrice": 25, "gunType": "Secondary", "buyingType": "Medal",
     "RFPSWeaponOrderIndex": 7, "gunIsSniper": true}]})";

// The Level quest's target of 2 is the highest that a campaign of three levels allows, so adding 1
// is enough to make UnreachableLevelQuest fail.
const char* const QuestsFile = R"({"allQuestsInformation": [
    {"questsNo": "1", "questsDescription": "Kill 10 enemies", "target": 10, "questType": "Kill", "reward": 5},
    {"questsNo": "2", "questsDescription": "Clear 2 levels", "target": 2, "questType": "Level", "reward": 7}]})";

// One valid set of files: a kit of 11 slots (7 a sniper rifle, 10 the
// grenade), one story of three levels, two weapons, two quests.
struct Documents {
    // kit and stories start as null and are filled by the constructor; the other documents are
    // complete once their member initialisers have run.
    tw::Json kit;
    tw::Json stories;
    tw::Json weapons = tw::Json::parse(Weapons);
    tw::Json quests = tw::Json::parse(QuestsFile);
    tw::Json tips = tw::Json::parse(R"({"Tips": ["Aim for the head."]})");
    // "Grenade" is not a currency, but the loader accepts any text as a unit, and
    // IgnoresFieldsItDoesNotKnowAndKeepsUnknownRewardUnits relies on this entry.
    tw::Json days = tw::Json::parse(R"({"days": [{"unit": "Cash", "amount": 200}, {"unit": "Grenade", "amount": 1}]})");

    Documents() {
        kit["weapons"] = tw::Json::array();
        for (int slot = 0; slot < 11; ++slot) {
            // Slots 7 and 10 must match the kinds the loader expects there. The other nine are
            // identical rifles, so a weapon entry can be moved between them without upsetting
            // anything but the rule under test.
            kit["weapons"].push_back(tw::Json::parse(slot == 10 ? GrenadeSlot : slot == 7 ? SniperSlot : RifleSlot));
        }
        // The JSON library reads a braced list of pairs that each begin with a string as an
        // object, so this is one story and not a list of lists.
        tw::Json story = {{"storyNo", "1"},          {"storyName", "Dust"},
                          {"storySceneName", "Story1"}, {"cutShotStorySceneName", "Story1Cut"},
                          {"storyImage", "story_0"},   {"locked", true},
                          {"loackedInf", "Later."},     {"allLevelInformation", tw::Json::array()}};
        for (int i = 0; i < 3; ++i) {
            // The levels are equal copies, so a case that edits one of them is told apart by the
            // index in the error path alone.
            story["allLevelInformation"].push_back(tw::Json::parse(Level));
        }
        // The explicit array() keeps this a list of one story; plain braces around a single value
        // can be taken as that value itself.
        stories["allStoryInformation"] = tw::Json::array({story});
    }

    // Three levels, each the smallest valid layout.
    tw::Json layout = [] {
        // Loading applies the campaign rules too, so the distances are short. The enemy stands 13
        // m from the start (z -8 to 5), and the sniper enemy about 18 m from the sniper pose, well
        // inside the ranges of 150 and 600 in the kit.
        tw::Json level = tw::Json::parse(R"({
            "bounds": {"min": [-10, 0, -10], "max": [10, 10, 10]},
            "PlayerPosition": {"position": [0, 0, -8], "rotation": [0, 0, 0]},
            "PlayerPositionSniper": {"position": [0, 5, -9], "rotation": [0, 0, 0]},
            "LevelEnemy": [{"position": [0, 0, 5], "yaw": 180}],
            "LevelEnemySniper": [{"position": [0, 0, 8], "yaw": 180}],
            "enemyTuning": {"accuracy": 1, "damage": 1, "reactionTime": 1}})");
        tw::Json doc = tw::Json::parse(R"({"setting": {"name": "Dust", "style": "adobe",
            "groundColor": [0.5, 0.5, 0.5], "buildingColor": [0.5, 0.5, 0.5], "skyColor": [0.5, 0.5, 0.9]}})");
        // One layout for each of the story's three levels, in the same order.
        doc["levels"] = tw::Json::array({level, level, level});
        return doc;
    }();

    // Hands out the document itself, so an edit through the result stays in this object. A name
    // that matches no branch gets the daily rewards, so callers should pass only the six
    // ContentFiles names; the level layout cannot be reached here.
    tw::Json& Get(std::string_view file) {
        if (file == ContentFiles::Kit) return kit;
        if (file == ContentFiles::Stories) return stories;
        if (file == ContentFiles::Weapons) return weapons;
        if (file == ContentFiles::Quests) return quests;
        if (file == ContentFiles::Tips) return tips;
        return days;
    }

    // Writes the documents out as they are at the time of the call, so edits have to be made
    // first. Each call gives an independent set, from which a test may then erase or replace
    // files.
    MemoryAssets Assets() const {
        MemoryAssets assets;
        assets.files[ContentFiles::Kit] = kit.dump();
        assets.files[ContentFiles::Stories] = stories.dump();
        assets.files[ContentFiles::Weapons] = weapons.dump();
        assets.files[ContentFiles::Quests] = quests.dump();
        assets.files[ContentFiles::Tips] = tips.dump();
        assets.files[ContentFiles::DailyRewards] = days.dump();
        // The file name follows the story's storySceneName, "Story1".
        assets.files["content/levels/Story1.json"] = layout.dump();
        return assets;
    }
};

// The set lists the scenes the game is taken to have. Both of the story's scene names must be in
// it, or the load is refused as in UnknownLevelScene.
Content Load(const Documents& docs) { return LoadContent(docs.Assets(), {"Story1", "Story1Cut", "Menu"}); }

TEST(ContentLoader, ReadsEveryFieldIntoItsRecord) {
    Content content = Load(Documents());

    // ASSERT and not EXPECT, because the lines after it index the list and must not run when it is
    // empty.
    ASSERT_EQ(content.stories.size(), 1u);
    const auto& story = content.stories[0];
    EXPECT_EQ(story.storyName, "Dust");
    EXPECT_EQ(story.storySceneName, "Story1");
    EXPECT_EQ(story.cutShotStorySceneName, "Story1Cut");
    EXPECT_EQ(story.storyImage, tw::Sprite{"story_0"});
    EXPECT_TRUE(story.locked);
    EXPECT_EQ(story.loackedInf, "Later.");
    ASSERT_EQ(story.allLevelInformation.size(), 3u);
    const auto& level = story.allLevelInformation[0];
    EXPECT_EQ(level.levelTitle, "Gate");
    EXPECT_EQ(level.levelDescription, "Take the gate.");
    EXPECT_EQ(level.levelSprite, tw::Sprite{"level_0_0"});
    EXPECT_EQ(level.questType, levelType::KillEnemyHeadShot);
    EXPECT_EQ(level.PrimaryWeaponAmo, 120);
    EXPECT_EQ(level.SecondaryWeaponAmo, 40);
    EXPECT_EQ(level.GrenadeAmo, 2);
    EXPECT_FLOAT_EQ(level.timeToCompleteLevel, 150.5f);
    EXPECT_EQ(level.levelCashReward, 400);
    EXPECT_EQ(level.levelMedalReward, 3);

    ASSERT_EQ(content.weapons.size(), 2u);
    // The second weapon is the one with a non-zero price, the Medal currency and a true sniper
    // flag, so a field that was skipped and left at zero would be noticed.
    const auto& longbow = content.weapons[1];
    EXPECT_EQ(longbow.getInventoryTitle(), "Longbow");
    EXPECT_EQ(longbow.getInventoryPrice(), 25);
    EXPECT_EQ(longbow.getGunType(), gunType::Secondary);
    EXPECT_EQ(longbow.buyingType, buyingType::Medal);
    EXPECT_EQ(longbow.RFPSWeaponOrderIndex, 7);
    EXPECT_TRUE(longbow.gunIsSniper);

    ASSERT_EQ(content.quests.size(), 2u);
    EXPECT_EQ(content.quests[1].questType, questType::Level);
    EXPECT_EQ(content.quests[1].target, 2);
    EXPECT_EQ(content.quests[1].reward, 7);

    ASSERT_EQ(content.kitWeapons.size(), 11u);
    // Slots 7 and 10 are the ones that differ from the repeated rifle, which shows that the kit's
    // order is kept as well as its values.
    EXPECT_EQ(content.kitWeapons[7].kind, KitWeaponKind::Sniper);
    EXPECT_FLOAT_EQ(content.kitWeapons[7].scopeZoom, 4.0f);
    EXPECT_FLOAT_EQ(content.kitWeapons[10].fuseTime, 3.0f);
    EXPECT_FLOAT_EQ(content.kitWeapons[10].blastRadius, 8.0f);

    EXPECT_EQ(content.tips, std::vector<std::string>{"Aim for the head."});
}

TEST(ContentLoader, IgnoresFieldsItDoesNotKnowAndKeepsUnknownRewardUnits) {
    Documents docs;
    // The unknown fields sit at three depths: the root of a file, a level inside a story, and a
    // kit slot. All must be passed over without an error.
    docs.stories["designerNotes"] = "first pass";
    docs.stories["allStoryInformation"][0]["allLevelInformation"][0]["music"] = 3;
    docs.kit["weapons"][0]["muzzleFlash"] = true;

    Content content = Load(docs);
    ASSERT_EQ(content.dailyRewards.size(), 2u);
    EXPECT_EQ(content.dailyRewards[1].unit, "Grenade");  // granted as nothing at claim time
    EXPECT_EQ(content.dailyRewards[1].amount, 1);
}

// A change to one file: set the value at a JSON pointer, or remove it.
struct Edit {
    // An empty pointer stands for the whole document; RootNotAnObject uses it to replace the
    // file's root object with a list.
    std::string pointer;
    std::optional<tw::Json> value;
};

struct BrokenCase {
    std::string name;
    // One of the ContentFiles names, used both to pick the document to edit and as the prefix of
    // the expected message.
    std::string file;
    // Applied in order, all to the same file. A case may need two so that only the intended rule
    // is reported: SharedSlot moves weapon 1 to slot 2 and also clears its sniper flag, since slot
    // 2 holds a plain rifle and the flag would be wrong there.
    std::vector<Edit> edits;
    // The field path and the problem, without the file name, which the test puts in front.
    std::string message;
};

void Apply(tw::Json& doc, const Edit& edit) {
    tw::Json::json_pointer pointer(edit.pointer);
    if (edit.value) {
        // Indexing by pointer creates a missing key instead of failing. A misspelt field would
        // therefore be added, ignored by the loader as unknown, and show up as "loaded without an
        // error".
        doc[pointer] = *edit.value;
        return;
    }
    // Removal goes through the parent, since a value cannot erase itself. at() throws if the
    // parent is not there.
    tw::Json& parent = doc.at(pointer.parent_pointer());
    if (parent.is_array()) {
        // List entries are erased by number, and later ones move down. Removing /weapons/10 leaves
        // ten slots, one fewer than the 11 the loader demands, which is what TooFewSlots expects.
        parent.erase(std::stoul(pointer.back()));
    } else {
        parent.erase(pointer.back());
    }
}

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsRejectedWithItsPathAndProblem) {
    const BrokenCase& c = GetParam();
    // Built anew for each case, so everything outside the listed edits is valid and the error can
    // be traced to them.
    Documents docs;
    for (const Edit& edit : c.edits) {
        Apply(docs.Get(c.file), edit);
    }
    try {
        Load(docs);
        FAIL() << "loaded without an error";
    } catch (const ContentError& error) {
        // The loader stops at one problem and reports it. Where an edit breaks two rules, the
        // message also fixes which is checked first: SharedSlot leaves no sniper rifle as well,
        // yet the shared slot is what must be reported.
        EXPECT_EQ(std::string(error.what()), c.file + ": " + c.message);
        EXPECT_EQ(error.file(), c.file);
    }
}

// A prefix in JSON pointer form, ending in a slash so that a field name can be added. The loader's
// messages write the same place with brackets, as allStoryInformation[0].allLevelInformation[0].
const std::string L0 = "/allStoryInformation/0/allLevelInformation/0/";
// Points at the second weapon because the first has rules of its own on type, slot and price,
// which would be reported in place of the general ones.
const std::string W1 = "/allInventoryInformation/1/";

// The numbers sit at the edges of types. 2147483648 is one more than a 32-bit int holds, and
// 4300967296 is 2^32 + 6000000, which would pass as a price of 6000000 if cut to 32 bits.
// 18446744073709551615 is the largest unsigned 64-bit value and would turn into -1 if read as
// signed. 1e12 is a whole number, but JSON's exponent form is stored as a floating-point value, so
// it is refused as not an integer. 1e39 and 1e300 fit a double but exceed a float's limit of about
// 3.4e38.
const BrokenCase Cases[] = {
    // Stories and levels.
    {"ZeroTime", ContentFiles::Stories, {{"/allStoryInformation/0/allLevelInformation/2/timeToCompleteLevel", 0}},
     "allStoryInformation[0].allLevelInformation[2].timeToCompleteLevel: must be a number greater than 0"},
    {"TimeAsText", ContentFiles::Stories, {{L0 + "timeToCompleteLevel", "90"}},
     "allStoryInformation[0].allLevelInformation[0].timeToCompleteLevel: must be a number greater than 0"},
    {"NegativeAmmo", ContentFiles::Stories, {{L0 + "SecondaryWeaponAmo", -1}},
     "allStoryInformation[0].allLevelInformation[0].SecondaryWeaponAmo: must be an integer greater than 0"},
    {"NoPrimaryAmmo", ContentFiles::Stories, {{L0 + "PrimaryWeaponAmo", 0}},
     "allStoryInformation[0].allLevelInformation[0].PrimaryWeaponAmo: must be an integer greater than 0"},
    {"NegativeGrenades", ContentFiles::Stories, {{L0 + "GrenadeAmo", -1}},
     "allStoryInformation[0].allLevelInformation[0].GrenadeAmo: must be an integer of at least 0"},
    {"TimeBeyondFloat", ContentFiles::Stories, {{L0 + "timeToCompleteLevel", 1e300}},
     "allStoryInformation[0].allLevelInformation[0].timeToCompleteLevel: must be a number within the 32-bit "
     "float range"},
    {"NoCashReward", ContentFiles::Stories, {{L0 + "levelCashReward", 0}},
     "allStoryInformation[0].allLevelInformation[0].levelCashReward: must be an integer greater than 0"},
    {"RewardInExponentForm", ContentFiles::Stories, {{L0 + "levelCashReward", 1e12}},
     "allStoryInformation[0].allLevelInformation[0].levelCashReward: must be an integer greater than 0"},
    {"FractionalGrenades", ContentFiles::Stories, {{L0 + "GrenadeAmo", 1.5}},
     "allStoryInformation[0].allLevelInformation[0].GrenadeAmo: must be an integer of at least 0"},
    {"RewardBeyond32Bits", ContentFiles::Stories, {{L0 + "levelCashReward", 2147483648LL}},
     "allStoryInformation[0].allLevelInformation[0].levelCashReward: must be a 32-bit integer"},
    {"NegativeMedals", ContentFiles::Stories, {{L0 + "levelMedalReward", -3}},
     "allStoryInformation[0].allLevelInformation[0].levelMedalReward: must be an integer of at least 0"},
    {"MissingTitle", ContentFiles::Stories, {{L0 + "levelTitle", std::nullopt}},
     "allStoryInformation[0].allLevelInformation[0].levelTitle: is missing"},
    {"UnknownLevelType", ContentFiles::Stories, {{L0 + "questType", "Kill"}},
     "allStoryInformation[0].allLevelInformation[0].questType: must be one of KillEnemy, KillEnemyHeadShot, "
     "Escape, SuicideBomber"},
    {"LevelNotAnObject", ContentFiles::Stories, {{"/allStoryInformation/0/allLevelInformation/1", 5}},
     "allStoryInformation[0].allLevelInformation[1]: must be an object"},
    {"EmptyPicture", ContentFiles::Stories, {{"/allStoryInformation/0/storyImage", ""}},
     "allStoryInformation[0].storyImage: must be a picture name"},
    {"LockedAsText", ContentFiles::Stories, {{"/allStoryInformation/0/locked", "no"}},
     "allStoryInformation[0].locked: must be true or false"},
    {"NoStories", ContentFiles::Stories, {{"/allStoryInformation", tw::Json::array()}},
     "allStoryInformation: must be a list with at least 1 entry"},
    {"StoryWithoutLevels", ContentFiles::Stories, {{"/allStoryInformation/0/allLevelInformation", tw::Json::array()}},
     "allStoryInformation[0].allLevelInformation: must be a list with at least 1 entry"},
    {"UnknownLevelScene", ContentFiles::Stories, {{"/allStoryInformation/0/storySceneName", "Story9"}},
     "allStoryInformation[0].storySceneName: \"Story9\" is not a scene of the game"},
    {"SceneNameWithControlBytes", ContentFiles::Stories, {{"/allStoryInformation/0/storySceneName", "\x1b[2J"}},
     "allStoryInformation[0].storySceneName: \"\\x1b[2J\" is not a scene of the game"},
    {"UnknownCutScene", ContentFiles::Stories, {{"/allStoryInformation/0/cutShotStorySceneName", "story1cut"}},
     "allStoryInformation[0].cutShotStorySceneName: \"story1cut\" is not a scene of the game"},
    {"RootNotAnObject", ContentFiles::Stories, {{"", tw::Json::array()}}, "$: must be an object"},
    {"MissingCatalogue", ContentFiles::Stories, {{"/allStoryInformation", std::nullopt}},
     "allStoryInformation: is missing"},

    // Weapons.
    {"GrenadeSlotWeapon", ContentFiles::Weapons, {{W1 + "RFPSWeaponOrderIndex", 10}},
     "allInventoryInformation[1].RFPSWeaponOrderIndex: kit slot 10 is the grenade, not a catalogue weapon"},
    {"SlotPastTheKit", ContentFiles::Weapons, {{W1 + "RFPSWeaponOrderIndex", 11}},
     "allInventoryInformation[1].RFPSWeaponOrderIndex: must be a kit slot from 0 to 10"},
    {"NegativeSlot", ContentFiles::Weapons, {{W1 + "RFPSWeaponOrderIndex", -1}},
     "allInventoryInformation[1].RFPSWeaponOrderIndex: must be a kit slot from 0 to 10"},
    {"SharedSlot", ContentFiles::Weapons, {{W1 + "RFPSWeaponOrderIndex", 2}, {W1 + "gunIsSniper", false}},
     "allInventoryInformation[1].RFPSWeaponOrderIndex: kit slot 2 is already weapon 0"},
    {"SniperFlagOnARifleSlot", ContentFiles::Weapons, {{W1 + "RFPSWeaponOrderIndex", 3}},
     "allInventoryInformation[1].gunIsSniper: must be false: kit slot 3 (Rifle) is not a sniper rifle"},
    {"SniperSlotWithoutFlag", ContentFiles::Weapons, {{W1 + "gunIsSniper", false}},
     "allInventoryInformation[1].gunIsSniper: must be true: kit slot 7 (Scoped) is a sniper rifle"},
    {"NoSniperRifle", ContentFiles::Weapons, {{W1 + "RFPSWeaponOrderIndex", 3}, {W1 + "gunIsSniper", false}},
     "allInventoryInformation: must hold at least one sniper rifle (gunIsSniper) for the sniper mode"},
    {"FirstWeaponSecondary", ContentFiles::Weapons, {{"/allInventoryInformation/0/gunType", "Secondary"}},
     "allInventoryInformation[0].gunType: weapon 0 must be a Primary: it is the first-run primary weapon"},
    {"FirstWeaponOffSlot2", ContentFiles::Weapons, {{"/allInventoryInformation/0/RFPSWeaponOrderIndex", 3}},
     "allInventoryInformation[0].RFPSWeaponOrderIndex: weapon 0 must be at kit slot 2: it is the first-run "
     "primary weapon"},
    {"NegativePrice", ContentFiles::Weapons, {{W1 + "inventoryPrice", -5}},
     "allInventoryInformation[1].inventoryPrice: must be an integer of at least 0"},
    {"FreeBoughtWeapon", ContentFiles::Weapons, {{W1 + "inventoryPrice", 0}},
     "allInventoryInformation[1].inventoryPrice: must be an integer greater than 0: only weapon 0 is free"},
    {"PriceBeyond32Bits", ContentFiles::Weapons, {{W1 + "inventoryPrice", 4300967296LL}},
     "allInventoryInformation[1].inventoryPrice: must be a 32-bit integer"},
    {"UnknownCurrency", ContentFiles::Weapons, {{W1 + "buyingType", "Gold"}},
     "allInventoryInformation[1].buyingType: must be one of Cash, Medal"},
    {"GunTypeByNumber", ContentFiles::Weapons, {{W1 + "gunType", 1}},
     "allInventoryInformation[1].gunType: must be one of Primary, Secondary"},
    {"NoWeapons", ContentFiles::Weapons, {{"/allInventoryInformation", tw::Json::array()}},
     "allInventoryInformation: must be a list with at least 1 entry"},

    // Quests.
    {"ZeroTarget", ContentFiles::Quests, {{"/allQuestsInformation/0/target", 0}},
     "allQuestsInformation[0].target: must be an integer greater than 0"},
    {"UnreachableLevelQuest", ContentFiles::Quests, {{"/allQuestsInformation/1/target", 3}},
     "allQuestsInformation[1].target: a Level quest can count at most 2 completed levels in this campaign"},
    {"NoQuestReward", ContentFiles::Quests, {{"/allQuestsInformation/0/reward", 0}},
     "allQuestsInformation[0].reward: must be an integer greater than 0"},
    {"UnknownQuestType", ContentFiles::Quests, {{"/allQuestsInformation/0/questType", "kill"}},
     "allQuestsInformation[0].questType: must be one of Kill, HeadShot, Level, Time"},
    {"EmptyQuestText", ContentFiles::Quests, {{"/allQuestsInformation/0/questsDescription", ""}},
     "allQuestsInformation[0].questsDescription: must be a non-empty text"},

    // Tips and the daily calendar.
    {"NoTips", ContentFiles::Tips, {{"/Tips", tw::Json::array()}}, "Tips: must be a list with at least 1 entry"},
    {"BlankTip", ContentFiles::Tips, {{"/Tips/0", ""}}, "Tips[0]: must be a non-empty text"},
    {"NegativeDailyAmount", ContentFiles::DailyRewards, {{"/days/0/amount", -1}},
     "days[0].amount: must be an integer greater than 0"},
    {"EmptyDailyReward", ContentFiles::DailyRewards, {{"/days/1/amount", 0}},
     "days[1].amount: must be an integer greater than 0"},
    {"DailyAmountBeyond64Bits", ContentFiles::DailyRewards, {{"/days/0/amount", 18446744073709551615ULL}},
     "days[0].amount: must be a 32-bit integer"},
    {"DailyUnitMissing", ContentFiles::DailyRewards, {{"/days/1/unit", std::nullopt}}, "days[1].unit: is missing"},
    {"DailyUnitNumber", ContentFiles::DailyRewards, {{"/days/0/unit", 5}}, "days[0].unit: must be a text"},
    {"DaysNotAList", ContentFiles::DailyRewards, {{"/days", "weekly"}}, "days: must be a list with at least 1 entry"},

    // The kit's weapon list.
    {"TooFewSlots", ContentFiles::Kit, {{"/weapons/10", std::nullopt}},
     "weapons: must be a list with at least 11 entries"},
    {"Slot10NotGrenade", ContentFiles::Kit, {{"/weapons/10", tw::Json::parse(RifleSlot)}},
     "weapons[10].kind: slot 10 must be the grenade"},
    {"SecondGrenade", ContentFiles::Kit, {{"/weapons/3", tw::Json::parse(GrenadeSlot)}},
     "weapons[3].kind: only slot 10 may be the grenade"},
    {"SniperWithoutScope", ContentFiles::Kit, {{"/weapons/7/scopeZoom", 1}},
     "weapons[7].scopeZoom: must be greater than 1 for a sniper rifle"},
    {"ZoomBelowOne", ContentFiles::Kit, {{"/weapons/0/scopeZoom", 0.5}},
     "weapons[0].scopeZoom: must be a number of at least 1"},
    {"EmptyMagazine", ContentFiles::Kit, {{"/weapons/4/magazine", 0}},
     "weapons[4].magazine: must be an integer greater than 0"},
    {"ZeroFireRate", ContentFiles::Kit, {{"/weapons/1/fireRate", 0}},
     "weapons[1].fireRate: must be a number greater than 0"},
    {"DamageBeyondFloat", ContentFiles::Kit, {{"/weapons/1/damage", 1e39}},
     "weapons[1].damage: must be a number within the 32-bit float range"},
    {"GrenadeWithoutRadius", ContentFiles::Kit, {{"/weapons/10/blastRadius", std::nullopt}},
     "weapons[10].blastRadius: is missing"},
    {"UnknownKind", ContentFiles::Kit, {{"/weapons/5/kind", "laser"}},
     "weapons[5].kind: must be one of rifle, pistol, sniper, shotgun, smg, grenade"},
};

// Names each test after its case instead of a number. The names must therefore stay unique and
// free of spaces and punctuation.
std::string CaseName(const ::testing::TestParamInfo<BrokenCase>& test) { return test.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(Cases), CaseName);

TEST(ContentLoader, ReportsAMissingFile) {
    MemoryAssets assets = Documents().Assets();
    // Only this file is taken away from a valid set, so its absence is the one thing to report.
    assets.files.erase(ContentFiles::Tips);
    try {
        LoadContent(assets, {"Story1", "Story1Cut"});
        FAIL() << "loaded without tips";
    } catch (const ContentError& error) {
        // "$" stands for the root of the file, used when there is no field to name.
        EXPECT_STREQ(error.what(), "content/tips.json: $: file is missing");
    }
}

TEST(ContentLoader, ReportsASyntaxErrorWithTheParsersMessage) {
    MemoryAssets assets = Documents().Assets();
    // The line break puts the fault on the second line: after two spaces, the brace that follows
    // the trailing comma is the 17th character, matching the position in the expected message.
    assets.files[ContentFiles::Quests] = "{\"allQuestsInformation\": [\n  {\"target\": 10,}\n]}";
    try {
        LoadContent(assets, {"Story1", "Story1Cut"});
        FAIL() << "loaded a file that does not parse";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.file(), "content/quests.json");
        EXPECT_EQ(error.path(), "$");
        // Only the beginning is compared, because the rest is the JSON library's own wording and
        // not the loader's.
        EXPECT_THAT(error.what(), ::testing::StartsWith("content/quests.json: $: parse error at line 2, column 17"));
    }
}

// Whatever the library throws while reading a file, numbers beyond a
// double's range included, is the same one-line content error.
TEST(ContentLoader, NumbersBeyondADoubleAreContentErrors) {
    // Holds text and not an Edit, because a number too large for a double cannot be stored in a
    // Json value and written out again.
    struct RawCase {
        std::string file, text, message;
    };
    // A double ends near 1.8e308, so both exponents overflow. The path is "$" even for the reward
    // deep inside the quests file, because parsing fails before any field is looked at.
    const RawCase cases[] = {
        {ContentFiles::Tips, "1e999", "content/tips.json: $: number overflow parsing '1e999'"},
        {ContentFiles::Quests,
         R"({"allQuestsInformation": [{"questsNo": "1", "questsDescription": "Kill", "target": 10,
             "questType": "Kill", "reward": 1e400}]})",
         "content/quests.json: $: number overflow parsing '1e400'"},
        {ContentFiles::Tips, "-1e999", "content/tips.json: $: number overflow parsing '-1e999'"},
    };
    for (const RawCase& c : cases) {
        MemoryAssets assets = Documents().Assets();
        assets.files[c.file] = c.text;
        try {
            LoadContent(assets, {"Story1", "Story1Cut"});
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << c.text << " loaded";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace

// When the stories bring their own scenes, any names will do, as long as
// no two scenes share one and none takes a scene of the game's own.
TEST(ContentLoader, StoriesThatBringTheirOwnScenesMustNameThemApart) {
    // Neither "Story1" nor "Story1Cut" is listed. In this mode the set holds names that stories
    // may not take, the reverse of its meaning in Load().
    const std::set<std::string> own{"Splash", "Loading", "Menu", "Training"};
    auto attempt = [&](const Documents& docs) { return LoadContent(docs.Assets(), own, StoryScenes::OwnedByStories); };
    {
        Documents docs;
        // "DustIntro" is unknown to the game and would be refused in the default mode; here it
        // only has to differ from the other names.
        docs.stories["allStoryInformation"][0]["cutShotStorySceneName"] = "DustIntro";
        EXPECT_EQ(attempt(docs).stories.at(0).cutShotStorySceneName, "DustIntro");
    }
    struct Case {
        const char* field;
        const char* name;
        const char* error;
    };
    // Each entry replaces one name in an otherwise valid story. The second one shows that a story
    // may not use the same scene for its level and its cut scene.
    const Case cases[] = {
        {"cutShotStorySceneName", "Menu",
         "allStoryInformation[0].cutShotStorySceneName: \"Menu\" is a scene of the game's own, not a story's"},
        {"cutShotStorySceneName", "Story1",
         "allStoryInformation[0].cutShotStorySceneName: \"Story1\" is already a scene of "
         "allStoryInformation[0].storySceneName"},
        {"storySceneName", "", "allStoryInformation[0].storySceneName: must be a non-empty text"},
    };
    for (const Case& c : cases) {
        // Every case fails on the same source lines, so the trace adds the name that was being
        // tried.
        SCOPED_TRACE(c.name);
        Documents docs;
        docs.stories["allStoryInformation"][0][c.field] = c.name;
        try {
            attempt(docs);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "content/stories.json");
            EXPECT_EQ(std::string(e.what()), std::string("content/stories.json: ") + c.error);
        }
    }
    // A second story reusing the first one's scene.
    Documents docs;
    tw::Json second = docs.stories["allStoryInformation"][0];
    // Only the level scene is renamed, which leaves the copied "Story1Cut" as the one clash.
    // Without this line the level scene would clash as well. There is no layout file for "Story2"
    // in the assets, so the test also needs the names to be checked before that file is missed.
    second["storySceneName"] = "Story2";
    docs.stories["allStoryInformation"].push_back(second);
    try {
        attempt(docs);
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.path(), "allStoryInformation[1].cutShotStorySceneName");
        // Looks for the part that names the earlier story and leaves the exact field open; the
        // full wording is compared in the cases above.
        EXPECT_NE(std::string(e.what()).find("already a scene of allStoryInformation[0]"), std::string::npos);
    }
}
