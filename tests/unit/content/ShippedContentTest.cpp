// The content the game ships: it loads, and it has the shape and pacing
// the campaign and the first-run state rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "TestAssets.h"
#include "game/content/ContentLoader.h"

namespace {

class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tw::FileAssets assets = tw::test::ShippedAssets();
        content_ = LoadContent(assets, GameSceneNames());
    }
    static void TearDownTestSuite() { content_.reset(); }
    static const Content& content() { return content_.value(); }

private:
    static inline std::optional<Content> content_;
};

TEST_F(ShippedContent, HasFiveStoriesOfSevenLevelsWithTheirOwnScenes) {
    const auto& stories = content().stories;
    ASSERT_EQ(stories.size(), 5u);
    for (std::size_t s = 0; s < stories.size(); ++s) {
        SCOPED_TRACE(stories[s].storyName);
        EXPECT_EQ(stories[s].allLevelInformation.size(), 7u);
        EXPECT_EQ(stories[s].storySceneName, "Story" + std::to_string(s + 1));
        EXPECT_EQ(stories[s].cutShotStorySceneName, "Story" + std::to_string(s + 1) + "Cut");
    }
}

TEST_F(ShippedContent, HasEnoughOfEveryCatalogue) {
    EXPECT_GE(content().weapons.size(), 10u);
    EXPECT_GE(content().quests.size(), 10u);
    EXPECT_GE(content().tips.size(), 15u);
    ASSERT_GE(content().kitWeapons.size(), 11u);
    EXPECT_TRUE(content().kitWeapons.at(GrenadeKitSlot).isGrenade());

    ASSERT_EQ(content().dailyRewards.size(), 7u);
    std::set<std::string> units;
    for (const auto& day : content().dailyRewards) {
        units.insert(day.unit);
        EXPECT_GT(day.amount, 0);
    }
    EXPECT_EQ(units, (std::set<std::string>{"Cash", "Medals", "Garnade"}));
}

TEST_F(ShippedContent, WeaponsMatchTheFirstRunStateAndBothModes) {
    const auto& weapons = content().weapons;
    const auto& first = weapons.at(0);
    EXPECT_EQ(first.gunType, gunType::Primary);
    EXPECT_EQ(first.RFPSWeaponOrderIndex, StartingPrimaryKitSlot);
    EXPECT_EQ(first.inventoryPrice, 0);

    auto snipers = std::count_if(weapons.begin(), weapons.end(), [](const auto& w) { return w.gunIsSniper; });
    EXPECT_GE(snipers, 3);
    EXPECT_TRUE(std::any_of(weapons.begin(), weapons.end(),
                            [](const auto& w) { return w.gunType == gunType::Secondary; }));
}

// A story may open easier than the last one ended, but never easier than
// the last one opened; rewards only rise. Time limits do not grow from one
// story to the next: the work inside them does, so time left falls.
TEST_F(ShippedContent, LevelsGetLongerAndPayMoreThroughTheCampaign) {
    const Level::LevelInformation* previous = nullptr;
    const Level::LevelInformation* previousOpening = nullptr;
    for (const auto& story : content().stories) {
        const Level::LevelInformation* inStory = nullptr;
        for (const auto& level : story.allLevelInformation) {
            SCOPED_TRACE(level.levelTitle);
            EXPECT_GE(level.timeToCompleteLevel, 120.0f);
            EXPECT_LE(level.timeToCompleteLevel, 360.0f);
            EXPECT_GT(level.PrimaryWeaponAmo, 0);
            if (inStory != nullptr) {
                EXPECT_GE(level.timeToCompleteLevel, inStory->timeToCompleteLevel);
            }
            if (previous != nullptr) {
                EXPECT_GE(level.levelCashReward, previous->levelCashReward);
                EXPECT_GE(level.levelMedalReward, previous->levelMedalReward);
            }
            previous = inStory = &level;
        }
        const auto& opening = story.allLevelInformation.front();
        if (previousOpening != nullptr) {
            EXPECT_GE(opening.timeToCompleteLevel, previousOpening->timeToCompleteLevel) << story.storyName;
        }
        previousOpening = &opening;
    }
    const auto& firstLevel = content().stories.front().allLevelInformation.front();
    EXPECT_GE(firstLevel.levelCashReward, 300);
    EXPECT_LE(firstLevel.levelCashReward, 500);
    EXPECT_GE(firstLevel.levelMedalReward, 2);
    EXPECT_LE(firstLevel.levelMedalReward, 5);
}

// Starting balance 500 cash / 5 medals; a level pays its cash reward plus
// bonuses, so the level rewards alone are a floor for what the player has.
TEST_F(ShippedContent, PricesPaceTheEconomy) {
    const auto& levels0 = content().stories.at(0).allLevelInformation;
    int afterThreeLevels = 500;
    for (std::size_t i = 0; i < 3; ++i) {
        afterThreeLevels += levels0.at(i).levelCashReward;
    }
    int afterTwoStories = 500;
    for (std::size_t s = 0; s < 2; ++s) {
        for (const auto& level : content().stories.at(s).allLevelInformation) {
            afterTwoStories += level.levelCashReward;
        }
    }

    int cheapestCash = std::numeric_limits<int>::max();
    int dearestCash = 0;
    for (std::size_t i = 1; i < content().weapons.size(); ++i) {
        const auto& w = content().weapons[i];
        if (w.buyingType == buyingType::Cash) {
            cheapestCash = std::min(cheapestCash, w.inventoryPrice);
            dearestCash = std::max(dearestCash, w.inventoryPrice);
        }
    }
    EXPECT_GT(cheapestCash, 500) << "the first purchase should take some play";
    EXPECT_LE(cheapestCash, afterThreeLevels);
    EXPECT_GT(dearestCash, afterTwoStories) << "the top weapon should take most of the campaign";
}

// Medals come from winning levels (in either mode) and from quests; the
// medal weapons together cost most of what winning every level once in both
// modes pays, so medals stay worth saving to the end, and no medal weapon
// is bought with the first story's medals.
TEST_F(ShippedContent, MedalPricesMatchTheMedalsTheCampaignPays) {
    int firstStory = 0, firstTwoStories = 0, everyLevel = 0;
    for (std::size_t s = 0; s < content().stories.size(); ++s) {
        for (const auto& level : content().stories[s].allLevelInformation) {
            if (s == 0) firstStory += level.levelMedalReward;
            if (s < 2) firstTwoStories += 2 * level.levelMedalReward;
            everyLevel += 2 * level.levelMedalReward;
        }
    }
    constexpr int kStartingMedals = 5;
    int total = 0, dearest = 0;
    for (const auto& w : content().weapons) {
        if (w.buyingType != buyingType::Medal) continue;
        EXPECT_GT(w.inventoryPrice, firstStory + kStartingMedals) << w.inventoryTitle;
        total += w.inventoryPrice;
        dearest = std::max(dearest, w.inventoryPrice);
    }
    EXPECT_GT(dearest, firstTwoStories + kStartingMedals);
    EXPECT_LE(total, everyLevel + kStartingMedals) << "every medal weapon within reach of one pass";
    EXPECT_GE(total, everyLevel * 3 / 4) << "medals worth saving to the end";
}

}  // namespace
