// Level layouts: the shipped ones load for every story, and broken ones
// stop the start with the file, the path and the rule.
#include <gtest/gtest.h>

#include "TestAssets.h"
#include "game/content/ContentLoader.h"
#include "game/content/LevelLayoutLoader.h"
#include "platform/Json.h"

#include <functional>

namespace {

// Builds small story layouts in memory, runs them through LoadStoryLayout, and checks either the
// fields that come back or the exact text of the ContentError. This text is one valid level; Doc
// wraps copies of it with a setting, and StoryWithLevels makes a story record to match. The
// failure table spoils one detail of a valid document per case, so this base must stay valid or
// the cases would report the wrong rule. One test loads the shipped assets instead.
const char* kLevel = R"({
    "bounds": {"min": [-10, 0, -10], "max": [10, 10, 10]},
    "PlayerPosition": {"position": [0, 0, -8], "rotation": [0, 0, 0]},
    "PlayerPositionSniper": {"position": [0, 5, -9], "rotation": [5, 0, 0]},
    "LevelEnemy": [{"position": [0, 0, 5], "yaw": 180}, {"position": [2, 0, 5], "yaw": 180}],
    "LevelEnemySniper": [{"position": [0, 0, 8], "yaw": 180}, {"position": [3, 0, 8], "yaw": 170}],
    "props": [{"kind": "crate", "position": [1, 0, 1], "size": [1, 1, 1], "yaw": 0}],
    "enemyTuning": {"accuracy": 1, "damage": 1, "reactionTime": 1}})";

tw::Json Doc(int levels) {
    tw::Json doc = tw::Json::parse(R"({"setting": {"name": "Dust", "style": "adobe",
        "groundColor": [0.5, 0.5, 0.5], "buildingColor": [0.5, 0.5, 0.5], "skyColor": [0.5, 0.5, 0.9]}})");
    doc["levels"] = tw::Json::array();
    // The levels are separate parsed copies, so a case can spoil levels[1] and leave levels[0]
    // valid.
    for (int i = 0; i < levels; ++i) doc["levels"].push_back(tw::Json::parse(kLevel));
    return doc;
}

Story::StoryInformation StoryWithLevels(int n) {
    Story::StoryInformation s;
    // Matches the Story1.json path under which the tests store their document.
    s.storySceneName = "Story1";
    // The level records stay default: for these tests their number is what counts, as the loader
    // wants one layout level per story level.
    s.allLevelInformation.resize(static_cast<std::size_t>(n));
    return s;
}

// Gives the message of the ContentError that loading throws, or "no error" when it loads, so a
// missed rule shows up as a plain text mismatch. An exception of another type is not caught and
// fails the test. The default of 2 story levels fits Doc(2).
std::string ErrorOf(const tw::Json& doc, int storyLevels = 2) {
    MemoryAssets assets;
    assets.files["content/levels/Story1.json"] = doc.dump();
    try {
        LoadStoryLayout(assets, StoryWithLevels(storyLevels));
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(LevelLayout, ShippedLayoutsCoverEveryLevelAndGrowHarder) {
    tw::FileAssets assets = tw::test::ShippedAssets();
    Content content = LoadContent(assets, GameSceneNames());
    // An assertion, because the loop below indexes stories and layouts with the same s.
    ASSERT_EQ(content.layouts.size(), content.stories.size());
    // Compares the two ends of the campaign, first level against last; a dip somewhere between
    // them would pass.
    std::size_t firstEnemies = content.layouts.front().levels.front().LevelEnemy.size();
    std::size_t lastEnemies = content.layouts.back().levels.back().LevelEnemy.size();
    EXPECT_GT(lastEnemies, firstEnemies);
    EXPECT_GT(content.layouts.back().levels.back().enemyTuning.accuracy,
              content.layouts.front().levels.front().enemyTuning.accuracy);
    for (std::size_t s = 0; s < content.layouts.size(); ++s) {
        EXPECT_EQ(content.layouts[s].levels.size(), content.stories[s].allLevelInformation.size());
    }
}

TEST(LevelLayout, ReadsPosesSpawnsAndProps) {
    MemoryAssets assets;
    assets.files["content/levels/Story1.json"] = Doc(2).dump();
    StoryLayout layout = LoadStoryLayout(assets, StoryWithLevels(2));
    // Stops here on a wrong count, since levels[0] is read next.
    ASSERT_EQ(layout.levels.size(), 2u);
    const LevelLayout& l = layout.levels[0];
    EXPECT_EQ(l.PlayerPositionSniper.position, tw::Vec3(0, 5, -9));
    EXPECT_EQ(l.PlayerPositionSniper.rotation.x, 5);
    EXPECT_EQ(l.LevelEnemy.size(), 2u);
    // The second sniper spawn has yaw 170 and the first 180, so a swapped or repeated entry would
    // show.
    EXPECT_EQ(l.LevelEnemySniper[1].yaw, 170);
    ASSERT_EQ(l.props.size(), 1u);
    EXPECT_EQ(l.props[0].kind, "crate");
    EXPECT_EQ(layout.settingName, "Dust");
}

TEST(LevelLayout, BrokenLayoutsNameFilePathAndRule) {
    const std::string f = "content/levels/Story1.json: ";
    struct Case {
        std::function<void(tw::Json&)> breakIt;
        std::string message;
    };
    // Positions are held against bounds of -10 to 10 in x and z: z = 50 and x = 11 both fall
    // outside. Erasing one sniper spawn leaves 1 for 2 entries of LevelEnemy, and erasing a level
    // leaves 1 for a story of 2. A size of 0 fails as it must be greater than 0.
    std::vector<Case> cases = {
        {[](tw::Json& d) { d["levels"][1].erase("LevelEnemySniper"); }, f + "levels[1].LevelEnemySniper: is missing"},
        {[](tw::Json& d) { d["levels"][0]["PlayerPosition"]["position"] = {0, 0, 50}; },
         f + "levels[0].PlayerPosition.position: must lie inside the level's bounds"},
        {[](tw::Json& d) { d["levels"][0]["LevelEnemy"][1]["position"] = {11, 0, 0}; },
         f + "levels[0].LevelEnemy[1].position: must lie inside the level's bounds"},
        {[](tw::Json& d) { d["levels"][0]["LevelEnemySniper"].erase(1); },
         f + "levels[0].LevelEnemySniper: needs at least 2 spawn points, one for each enemy of LevelEnemy"},
        {[](tw::Json& d) { d["levels"][0]["LevelEnemy"] = tw::Json::array(); },
         f + "levels[0].LevelEnemy: must be a list with at least 1 entry"},
        {[](tw::Json& d) { d["levels"].erase(1); }, f + "levels: must hold 2 levels, one per level of the story"},
        {[](tw::Json& d) { d["levels"][0]["props"][0]["size"] = {1, 0, 1}; },
         f + "levels[0].props[0].size: must be three numbers greater than 0"},
        {[](tw::Json& d) { d["levels"][0]["bounds"]["max"] = {10, 10}; },
         f + "levels[0].bounds.max: must be a list of three numbers"},
        {[](tw::Json& d) { d["setting"]["skyColor"] = {0.5, 2, 0.5}; },
         f + "setting.skyColor: must be three numbers from 0 to 1"},
        {[](tw::Json& d) { d["levels"][0]["enemyTuning"]["accuracy"] = 0; },
         f + "levels[0].enemyTuning.accuracy: must be a number from 0.05 to 3"},
    };
    for (const Case& c : cases) {
        // A fresh document per case, because breakIt changes it in place and damage would
        // otherwise pile up.
        tw::Json doc = Doc(2);
        c.breakIt(doc);
        EXPECT_EQ(ErrorOf(doc), c.message);
    }
    // With no file stored at all, loading throws the same type; the wording is left open here.
    MemoryAssets none;
    EXPECT_THROW(LoadStoryLayout(none, StoryWithLevels(1)), ContentError);
}

}  // namespace
