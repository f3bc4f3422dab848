// Which complete screen a won level shows, and the stars of a replay.
#include "LevelFixture.h"

namespace leveltest {
namespace {

using CompleteScreens = LevelFixture;

// The ads facade sets both flags at start-up; a store from before it may not.
TEST_F(CompleteScreens, TheFirstRunScreenShowsOnceTrainingIsDoneAndTheFirstRunIsNot) {
    tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, true);
    struct Case {
        int runTraining, firstRunComplete;
        bool firstRunScreen;
    };
    for (Case c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.runTraining) + "/" + std::to_string(c.firstRunComplete));
        SetInt("RunTraining", c.runTraining);
        SetInt("FirstRunComplete", c.firstRunComplete);
        Select(0, 0);
        EnterLevel();
        Pacify();
        KillAll();
        Seconds(2.1);
        EXPECT_EQ(Active("gameFirstRunCompleteScreen"), c.firstRunScreen);
        EXPECT_EQ(Active("gameCompleteScreen"), !c.firstRunScreen);
        EXPECT_EQ(Active("game2XRewardedVideoScreen"), !c.firstRunScreen);
        EXPECT_EQ(GetInt("FirstRunComplete"), c.firstRunScreen ? 1 : c.firstRunComplete);
        EXPECT_GT(Gc().totalBouns, 0);  // paid either way
    }
}

// A worse replay lowers the level's stars; the total keeps both awards.
TEST_F(CompleteScreens, StarsColourTheEarnedImagesAndAWorseReplayLowersTheLevelsStars) {
    const float limit = Record(0, 0).timeToCompleteLevel;
    struct Case {
        float hp, fractionLeft;
        int stars;
    };
    const int before = GetInt("Star", 0);
    for (Case c : {Case{100.0f, 1.0f, 3}, Case{10.0f, 0.1f, 1}}) {
        SCOPED_TRACE(c.stars);
        Select(0, 0);
        EnterLevel();
        Pacify();
        Character().SetHitPoints(c.hp);
        Gc().levelTime = limit * c.fractionLeft + 2.0f;  // what the 2-second wait leaves
        KillAll();
        Seconds(2.1);
        ASSERT_TRUE(Active("gameCompleteScreen"));
        EXPECT_EQ(GetInt("0StoryLevelStars0"), c.stars);
        for (int i = 0; i < 3; ++i) {
            const tw::ui::Color shown = Only("Star" + std::to_string(i + 1)).Get<tw::ui::Image>().color;
            EXPECT_EQ(shown == tw::ui::Color(Gc().starColor), i < c.stars) << "star " << i + 1;
        }
    }
    EXPECT_EQ(GetInt("Star"), before + 3 + 1);
}

}  // namespace
}  // namespace leveltest
