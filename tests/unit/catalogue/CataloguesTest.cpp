// The catalogue singletons: the story catalogue lives for the run, the menu
// catalogues hand over scene by scene, and indexes are checked.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "game/content/GameData.h"
#include "game/content/GameInventory.h"
#include "game/content/GameQuests.h"

using namespace tw;

namespace {

// Drives the catalogue singletons through scene changes in a TestEngine: setup lambdas add a
// catalogue component and fill its list, the test loads scenes and runs frames, then reads back
// through the static accessors. StoryNamed and Weapon set nothing but a title, so the title read
// back tells which scene's list is being served. The tests cover a duplicate that must give way,
// indexes at the edges of a list, and a weapon list that must outlive its object.
Story::StoryInformation StoryNamed(const std::string& name) {
    Story::StoryInformation s;
    s.storyName = name;
    return s;
}

InventoryGame::InventoryInformation Weapon(const std::string& title) {
    InventoryGame::InventoryInformation w;
    w.inventoryTitle = title;
    return w;
}

TEST(Catalogues, ASecondGameDataInALaterSceneRemovesItselfAndTheFirstKeepsItsStories) {
    test::TestEngine t;
    t.engine.RegisterScene("Second", [](Engine& e) {
        e.CreateObject("GameData").AddComponent<GameData>().allStoryInformation = {StoryNamed("other")};
    });
    t.Load("First", [](Engine& e) {
        e.CreateObject("GameData").AddComponent<GameData>().allStoryInformation = {StoryNamed("a"), StoryNamed("b")};
    });
    t.engine.LoadScene("Second");
    // The checks need these frames: by their end the second scene's object has to have come and
    // removed itself, leaving one "GameData".
    t.Frames(2);
    ASSERT_NE(GameData::instance(), nullptr);
    EXPECT_EQ(GameData::instance()->allStoryInformation.size(), 2u);
    // Two entries with "b" at index 1 can come only from the first scene, since the second scene's
    // list held "other" alone.
    EXPECT_EQ(GameData::instance()->getSelectedStoryInformation(1).storyName, "b");
    EXPECT_EQ(t.engine.FindAll("GameData").size(), 1u);
}

TEST(Catalogues, AnIndexEqualToTheLengthRaisesAnIndexError) {
    test::TestEngine t;
    t.Load("S", [](Engine& e) {
        e.CreateObject("GameData").AddComponent<GameData>().allStoryInformation = {StoryNamed("a")};
        e.CreateObject("GameInventory").AddComponent<GameInventory>().allInventoryInformation = {Weapon("w")};
        e.CreateObject("GameQuests").AddComponent<GameQuests>().allQuestsInformation.resize(2);
    });
    EXPECT_THROW(GameData::instance()->getSelectedStoryInformation(1), std::out_of_range);
    // The lower edge is checked as well, so a negative index must not reach the list.
    EXPECT_THROW(GameData::instance()->getSelectedStoryInformation(-1), std::out_of_range);
    EXPECT_THROW(GameInventory::instance()->getSelectedInventoryInformation(1), std::out_of_range);
    EXPECT_THROW(GameQuests::instance()->getSelectedLevelInformation(2), std::out_of_range);
    EXPECT_NO_THROW(GameQuests::instance()->getSelectedLevelInformation(1));
}

TEST(Catalogues, TheWeaponCatalogueStaysReadableAfterItsMenuSceneEndedAndTheNextMenuTakesOver) {
    test::TestEngine t;
    auto menu = [](const std::string& title) {
        // The title is captured by value because this lambda runs when its scene loads, after
        // menu's reference parameter is gone.
        return [title](Engine& e) {
            e.CreateObject("GameInventory").AddComponent<GameInventory>().allInventoryInformation = {Weapon(title)};
        };
    };
    t.engine.RegisterScene("Level", [](Engine& e) { e.CreateObject("GameController"); });
    t.engine.RegisterScene("Menu2", menu("second"));
    t.Load("Menu", menu("first"));
    t.engine.LoadScene("Level");
    t.Frames(1);
    EXPECT_EQ(GameInventory::instance(), nullptr);  // its object ended with its scene
    // A level can still look weapons up here: the registered list stays while instance() is null,
    // until the next menu replaces it.
    ASSERT_EQ(GameInventory::registeredCatalogue().size(), 1u);
    EXPECT_EQ(GameInventory::registeredCatalogue().at(0).inventoryTitle, "first");
    t.engine.LoadScene("Menu2");
    t.Frames(1);
    ASSERT_NE(GameInventory::instance(), nullptr);
    EXPECT_EQ(GameInventory::registeredCatalogue().at(0).inventoryTitle, "second");
}

}  // namespace
