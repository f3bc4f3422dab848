/*
 * Turns the JSON content files into one Content and stops at the first broken rule with an error
 * that names the field. Each file is parsed into a Document, walked through JsonReader and copied
 * into plain structs. The order in LoadContent matters: the kit comes first because catalogue
 * weapons are checked against its slots, and stories come before quests because their level counts
 * cap the Level quests. Layouts follow the stories one for one, and the rules that span files run
 * last, over the filled Content.
 */
#include "game/content/ContentLoader.h"

#include <map>
#include <optional>
#include <string>

#include "game/content/CampaignRules.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelLayoutLoader.h"
#include "platform/Json.h"

namespace {

// One file, parsed; the reader's path starts at its root.
class Document {
public:
    // file_ is declared before json_, so it is initialised first and the parse can use it after
    // the parameter has been moved away. Swapping the two members would hand the parser a string
    // that does not exist yet.
    Document(const tw::Assets& assets, std::string file)
        : file_(std::move(file)), json_(ParseContentFile(assets, file_)) {}
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The reader is built from this object's own name and tree, so each caller keeps its Document
    // as a local that outlives the readers taken from it.
    JsonReader root() const { return JsonReader(file_, json_); }

private:
    std::string file_;
    tw::Json json_;
};

KitWeapon ReadKitWeapon(const JsonReader& r) {
    KitWeapon weapon;
    weapon.name = r.Field("name").NonEmptyText();
    weapon.kind = r.Field("kind").Enum<KitWeaponKind>();
    weapon.damage = r.Field("damage").NumberGreaterThan(0);
    weapon.fireRate = r.Field("fireRate").NumberGreaterThan(0);
    weapon.magazine = r.Field("magazine").IntGreaterThan(0);
    weapon.reloadTime = r.Field("reloadTime").NumberGreaterThan(0);
    weapon.range = r.Field("range").NumberGreaterThan(0);
    JsonReader zoom = r.Field("scopeZoom");
    weapon.scopeZoom = zoom.NumberAtLeast(1);
    // A zoom of exactly 1 passes the check above and is fine for other kinds, but a sniper rifle
    // needs more: 1 fails here, 1.5 passes.
    if (weapon.isSniper() && !(weapon.scopeZoom > 1)) {
        zoom.Fail("must be greater than 1 for a sniper rifle");
    }
    // A grenade must give both figures, each above 0. Other kinds may leave them out, which keeps
    // the KitWeapon defaults, or write 0.
    if (weapon.isGrenade()) {
        weapon.fuseTime = r.Field("fuseTime").NumberGreaterThan(0);
        weapon.blastRadius = r.Field("blastRadius").NumberGreaterThan(0);
    } else {
        if (auto fuse = r.OptionalField("fuseTime")) {
            weapon.fuseTime = fuse->NumberAtLeast(0);
        }
        if (auto radius = r.OptionalField("blastRadius")) {
            weapon.blastRadius = radius->NumberAtLeast(0);
        }
    }
    return weapon;
}

// A weapon's position in the file is its slot number, which the catalogue's RFPSWeaponOrderIndex
// refers to, so reordering the list changes what catalogue weapons point at.
std::vector<KitWeapon> ReadKit(const tw::Assets& assets) {
    Document doc(assets, ContentFiles::Kit);
    // The loop below cannot notice a list that ends before the grenade slot, so the minimum length
    // has to cover that slot.
    std::vector<JsonReader> items = doc.root().Field("weapons").Items(MinimumKitSlots);
    std::vector<KitWeapon> kit;
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        KitWeapon weapon = ReadKitWeapon(items[slot]);
        // The two checks together leave exactly one grenade in the kit, at GrenadeKitSlot;
        // ReadWeapon relies on this when it turns that slot away by number alone.
        bool grenadeSlot = static_cast<int>(slot) == GrenadeKitSlot;
        if (grenadeSlot && !weapon.isGrenade()) {
            items[slot].Field("kind").Fail("slot " + std::to_string(GrenadeKitSlot) + " must be the grenade");
        }
        if (!grenadeSlot && weapon.isGrenade()) {
            items[slot].Field("kind").Fail("only slot " + std::to_string(GrenadeKitSlot) + " may be the grenade");
        }
        kit.push_back(std::move(weapon));
    }
    return kit;
}

Level::LevelInformation ReadLevel(const JsonReader& r) {
    Level::LevelInformation level;
    level.levelNo = r.Field("levelNo").Text();
    level.levelTitle = r.Field("levelTitle").NonEmptyText();
    level.levelDescription = r.Field("levelDescription").Text();
    level.levelSprite = r.Field("levelSprite").Picture();
    level.questType = r.Field("questType").Enum<levelType>();
    // The level hands these to the equipped weapons: with none the level
    // cannot be won. Grenades are optional.
    level.PrimaryWeaponAmo = r.Field("PrimaryWeaponAmo").IntGreaterThan(0);
    level.SecondaryWeaponAmo = r.Field("SecondaryWeaponAmo").IntGreaterThan(0);
    level.GrenadeAmo = r.Field("GrenadeAmo").IntAtLeast(0);
    level.timeToCompleteLevel = r.Field("timeToCompleteLevel").NumberGreaterThan(0);
    level.levelCashReward = r.Field("levelCashReward").IntGreaterThan(0);
    // A level may pay no medals, while its cash reward must be at least 1.
    level.levelMedalReward = r.Field("levelMedalReward").IntAtLeast(0);
    return level;
}

// Checks the scene names story records give, under one of the two rules.
class SceneNameCheck {
public:
    // Keeps a reference to the set, not a copy, so the caller's set must outlive the check.
    SceneNameCheck(const std::set<std::string>& sceneNames, StoryScenes rule) : names_(sceneNames), rule_(rule) {}

    // Returns the name once it passes. Under Listed, two stories may share a scene, as nothing is
    // remembered. Otherwise each accepted name is recorded, so one instance has to see every story
    // for duplicates to be found.
    std::string operator()(const JsonReader& r, const std::string& story) {
        if (rule_ == StoryScenes::Listed) {
            std::string name = r.Text();
            if (names_.count(name) == 0) r.Fail("\"" + name + "\" is not a scene of the game");
            return name;
        }
        std::string name = r.NonEmptyText();
        if (names_.count(name) != 0) r.Fail("\"" + name + "\" is a scene of the game's own, not a story's");
        // emplace leaves an existing entry alone, so on a clash the message names the field that
        // took the scene first, such as allStoryInformation[0].storySceneName.
        auto [it, fresh] = taken_.emplace(name, story);
        if (!fresh) r.Fail("\"" + name + "\" is already a scene of " + it->second);
        return name;
    }

private:
    const std::set<std::string>& names_;
    StoryScenes rule_;
    std::map<std::string, std::string> taken_;  // scene name -> the story field that took it
};

// The index serves only to label this record's fields in clash messages. The check is passed by
// non-const reference because it gathers names from story to story.
Story::StoryInformation ReadStory(const JsonReader& r, SceneNameCheck& sceneName, std::size_t index) {
    Story::StoryInformation story;
    const std::string where = "allStoryInformation[" + std::to_string(index) + "]";
    story.storyNo = r.Field("storyNo").Text();
    story.storyName = r.Field("storyName").NonEmptyText();
    story.storySceneName = sceneName(r.Field("storySceneName"), where + ".storySceneName");
    // Checked after the level scene, so under OwnedByStories a story that gives both fields the
    // same name fails here, against its own storySceneName.
    story.cutShotStorySceneName = sceneName(r.Field("cutShotStorySceneName"), where + ".cutShotStorySceneName");
    story.storyImage = r.Field("storyImage").Picture();
    story.locked = r.Field("locked").Flag();
    story.loackedInf = r.Field("loackedInf").Text();
    // At least one level is required, which also keeps each story's share in
    // ReachableCompletedLevels from falling below zero.
    for (const JsonReader& level : r.Field("allLevelInformation").Items(1)) {
        story.allLevelInformation.push_back(ReadLevel(level));
    }
    return story;
}

std::vector<Story::StoryInformation> ReadStories(const tw::Assets& assets, const std::set<std::string>& sceneNames,
                                                 StoryScenes rule) {
    Document doc(assets, ContentFiles::Stories);
    std::vector<Story::StoryInformation> stories;
    SceneNameCheck check(sceneNames, rule);
    for (const JsonReader& story : doc.root().Field("allStoryInformation").Items(1)) {
        // The size before the push is the index of the record being read: 0 for the first story, 1
        // for the second.
        stories.push_back(ReadStory(story, check, stories.size()));
    }
    return stories;
}

InventoryGame::InventoryInformation ReadWeapon(const JsonReader& r, const std::vector<KitWeapon>& kit) {
    InventoryGame::InventoryInformation weapon;
    weapon.inventoryNo = r.Field("inventoryNo").Text();
    weapon.inventoryTitle = r.Field("inventoryTitle").NonEmptyText();
    weapon.inventoryDescription = r.Field("inventoryDescription").Text();
    weapon.inventorySprite = r.Field("inventorySprite").Picture();
    weapon.inventoryPrice = r.Field("inventoryPrice").IntAtLeast(0);
    weapon.gunType = r.Field("gunType").Enum<gunType>();
    weapon.buyingType = r.Field("buyingType").Enum<buyingType>();

    JsonReader slotField = r.Field("RFPSWeaponOrderIndex");
    int slot = slotField.Int();
    // Tested before the kit is indexed, so a bad slot is reported with its file and field rather
    // than as a bare std::out_of_range. With 8 kit slots, 7 passes and 8 fails.
    if (slot < 0 || slot >= static_cast<int>(kit.size())) {
        slotField.Fail("must be a kit slot from 0 to " + std::to_string(kit.size() - 1));
    }
    if (slot == GrenadeKitSlot) {
        slotField.Fail("kit slot " + std::to_string(slot) + " is the grenade, not a catalogue weapon");
    }
    weapon.RFPSWeaponOrderIndex = slot;

    JsonReader sniperField = r.Field("gunIsSniper");
    weapon.gunIsSniper = sniperField.Flag();
    // The sniper flag is stored in the catalogue as well as implied by the kit weapon's kind, so
    // the two must agree in both directions.
    const KitWeapon& kitSlot = kit.at(static_cast<std::size_t>(slot));
    if (weapon.gunIsSniper != kitSlot.isSniper()) {
        sniperField.Fail(std::string(kitSlot.isSniper() ? "must be true" : "must be false") + ": kit slot " +
                         std::to_string(slot) + " (" + kitSlot.name + ") is " +
                         (kitSlot.isSniper() ? "a sniper rifle" : "not a sniper rifle"));
    }
    return weapon;
}

std::vector<InventoryGame::InventoryInformation> ReadWeapons(const tw::Assets& assets,
                                                             const std::vector<KitWeapon>& kit) {
    Document doc(assets, ContentFiles::Weapons);
    JsonReader list = doc.root().Field("allInventoryInformation");
    std::vector<JsonReader> items = list.Items(1);
    std::vector<InventoryGame::InventoryInformation> weapons;
    // Kit slot to the index of the catalogue weapon that holds it, so a clash can name the earlier
    // weapon.
    std::map<int, std::size_t> weaponAtSlot;
    for (std::size_t i = 0; i < items.size(); ++i) {
        InventoryGame::InventoryInformation weapon = ReadWeapon(items[i], kit);
        // Two weapons on one kit slot would share ownership and ammunition in play.
        auto [it, added] = weaponAtSlot.emplace(weapon.RFPSWeaponOrderIndex, i);
        if (!added) {
            items[i].Field("RFPSWeaponOrderIndex")
                .Fail("kit slot " + std::to_string(it->first) + " is already weapon " + std::to_string(it->second));
        }
        weapons.push_back(std::move(weapon));
    }

    // Weapon 0 is owned and equipped as the primary from the first run, so
    // it may be free; every other weapon is bought.
    for (std::size_t i = 1; i < items.size(); ++i) {
        // ReadWeapon accepts a price of 0 for any weapon because it does not know the index; this
        // is where all but weapon 0 are held to more.
        if (weapons[i].inventoryPrice <= 0) {
            items[i].Field("inventoryPrice").Fail("must be an integer greater than 0: only weapon 0 is free");
        }
    }
    // Index 0 exists because the list was read with a minimum of one item.
    if (weapons.at(0).gunType != gunType::Primary) {
        items.at(0).Field("gunType").Fail("weapon 0 must be a Primary: it is the first-run primary weapon");
    }
    if (weapons.at(0).RFPSWeaponOrderIndex != StartingPrimaryKitSlot) {
        items.at(0).Field("RFPSWeaponOrderIndex")
            .Fail("weapon 0 must be at kit slot " + std::to_string(StartingPrimaryKitSlot) +
                  ": it is the first-run primary weapon");
    }
    // The sniper mode hands out the sniper rifles and selects the first one.
    bool anySniper = false;
    for (const auto& weapon : weapons) {
        anySniper = anySniper || weapon.gunIsSniper;
    }
    // No single record is at fault here, so the error points at the whole list.
    if (!anySniper) {
        list.Fail("must hold at least one sniper rifle (gunIsSniper) for the sniper mode");
    }
    return weapons;
}

std::vector<Quests::QuestsInformation> ReadQuests(const tw::Assets& assets, int reachableLevels) {
    Document doc(assets, ContentFiles::Quests);
    std::vector<Quests::QuestsInformation> quests;
    for (const JsonReader& r : doc.root().Field("allQuestsInformation").Items(1)) {
        Quests::QuestsInformation quest;
        quest.questsNo = r.Field("questsNo").Text();
        quest.questsDescription = r.Field("questsDescription").NonEmptyText();
        JsonReader target = r.Field("target");
        quest.target = target.IntGreaterThan(0);
        quest.questType = r.Field("questType").Enum<questType>();
        quest.reward = r.Field("reward").IntGreaterThan(0);
        // Only Level quests have an upper limit here. If every story has a single level the limit
        // is 0, and any Level quest fails because its target is at least 1.
        if (quest.questType == questType::Level && quest.target > reachableLevels) {
            target.Fail("a Level quest can count at most " + std::to_string(reachableLevels) +
                        " completed levels in this campaign");
        }
        quests.push_back(std::move(quest));
    }
    return quests;
}

std::vector<std::string> ReadTips(const tw::Assets& assets) {
    Document doc(assets, ContentFiles::Tips);
    std::vector<std::string> tips;
    for (const JsonReader& tip : doc.root().Field("Tips").Items(1)) {
        tips.push_back(tip.NonEmptyText());
    }
    return tips;
}

std::vector<DailyRewardDay> ReadDailyRewards(const tw::Assets& assets) {
    Document doc(assets, ContentFiles::DailyRewards);
    std::vector<DailyRewardDay> days;
    for (const JsonReader& r : doc.root().Field("days").Items(1)) {
        // Any unit is accepted: one the claim does not know grants nothing.
        days.push_back(DailyRewardDay{r.Field("unit").Text(), r.Field("amount").IntGreaterThan(0)});
    }
    return days;
}

}  // namespace

// Each story adds its level count less one: stories of 5 and 3 levels give 4 + 2 = 6, so a Level
// quest may ask for 6 but not 7.
int ReachableCompletedLevels(const std::vector<Story::StoryInformation>& stories) {
    int total = 0;
    for (const auto& story : stories) {
        total += static_cast<int>(story.allLevelInformation.size()) - 1;
    }
    return total;
}

// Reads the kit file alone, so it needs neither scene names nor the rest of the content.
std::vector<KitWeapon> LoadKitWeapons(const tw::Assets& assets) { return ReadKit(assets); }

// Content is filled in a local, so when a step throws the caller gets no half-read result.
Content LoadContent(const tw::Assets& assets, const std::set<std::string>& sceneNames, StoryScenes rule,
                    CampaignCheck campaign) {
    Content content;
    content.kitWeapons = ReadKit(assets);
    content.stories = ReadStories(assets, sceneNames, rule);
    content.weapons = ReadWeapons(assets, content.kitWeapons);
    content.quests = ReadQuests(assets, ReachableCompletedLevels(content.stories));
    content.tips = ReadTips(assets);
    content.dailyRewards = ReadDailyRewards(assets);
    // Pushed in story order, so layouts[i] belongs to stories[i].
    for (const auto& story : content.stories) content.layouts.push_back(LoadStoryLayout(assets, story));
    // Has to come after the layouts are in place. Skip leaves out only this step; the checks made
    // while reading each file still run.
    if (campaign == CampaignCheck::Run) CheckCampaignRules(content);
    return content;
}
