// The running level: HUD texts, the clock and its time-out, with and
// without a rewarded video to save the level.
#include "LevelFixture.h"

namespace leveltest {
namespace {

// A fixture for story 0, level 0, chosen in SetUp before a test can enter it. Enter loads the
// level and pacifies the enemies, so that the clock and the test's own kills drive what happens.
// The time-out tests write levelTime directly instead of playing the level through.
class HudAndClock : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Select(0, 0);
    }
    void Enter() {
        EnterLevel();
        Pacify();
    }
    // Puts the clock just short of zero and runs to the frame of the time-out.
    void RunToTimeOut() {
        Gc().levelTime = 0.25f;
        // The dropped checkForTimeFail flag marks the time-out frame. The 60-frame bound makes a
        // clock that never expires fail here instead of looping forever.
        for (int i = 0; i < 60 && Gc().checkForTimeFail; ++i) Frames(1);
        ASSERT_FALSE(Gc().checkForTimeFail) << "no time-out";
    }
    void WatchVideo() {
        // Call this only when the offer has been pressed and the rewarded ad is up. The frame
        // after FinishAd runs before the caller looks at the reward.
        ASSERT_EQ(tw::ads::control::CurrentAd(), "rewarded");
        ASSERT_TRUE(tw::ads::control::FinishAd());
        Frames(1);
    }
};

TEST_F(HudAndClock, CounterAndObjectiveLineFollowTheKills) {
    Enter();
    const std::string title = Record(0, 0).levelTitle;
    EXPECT_EQ(Text("TotalEnemyCountText"), "3 / 3");
    EXPECT_EQ(Text("levelText"), title + " : Kill 3 More Enemey To Complete Level.");
    Kill(0);
    Frames(1);
    // Only the first number follows the kill; the second stays at the level's total of 3.
    EXPECT_EQ(Text("TotalEnemyCountText"), "2 / 3");
    EXPECT_EQ(Text("levelText"), title + " : Kill 2 More Enemey To Complete Level.");
}

TEST_F(HudAndClock, TheClockRunsDownFromTheLevelsLimitAndStandsWhilePaused) {
    Enter();
    EXPECT_EQ(Text("levelTimeText"), "02:00");
    Seconds(30);
    EXPECT_NEAR(Gc().levelTime, 90.0f, 0.05f);
    EXPECT_EQ(Text("levelTimeText"), "01:30");
    ASSERT_TRUE(Press(Only("PauseGame")));
    Seconds(5);
    // 120 s less 30 leaves 90. The 5 paused seconds take nothing off, so 10 more after resuming
    // give 80 s, shown as 01:20.
    EXPECT_NEAR(Gc().levelTime, 90.0f, 0.05f);
    ASSERT_TRUE(Press(Button("gamePauseScreen", "ResumeGame")));
    Seconds(10);
    EXPECT_EQ(Text("levelTimeText"), "01:20");
}

TEST_F(HudAndClock, TimeOutWithoutAVideoFailsOnceAfterTwoSeconds) {
    Enter();
    tw::LogCapture log;
    RunToTimeOut();
    EXPECT_EQ(Text("levelTimeText"), "00:00");
    // These two runs bracket the wait: no fail screen 3 frames short of two seconds, and one at 2
    // * kFps + 1 frames.
    Frames(2 * kFps - 3);
    EXPECT_FALSE(Active("gameFailScreen"));
    Frames(4);
    EXPECT_TRUE(Active("gameFailScreen"));
    EXPECT_FALSE(Active("gameControllerUi"));
    EXPECT_FLOAT_EQ(engine().timeScale(), 0);
    Frames(30);
    EXPECT_EQ(Text("levelTimeText"), "00:00");
    EXPECT_FALSE(log.Contains("ignored"));  // LevelFaild ran once
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 0);
    EXPECT_EQ(GetInt("TotalEnemyKillShot"), 0);
}

TEST_F(HudAndClock, TimeOutWithAVideoOffersASaveThatGivesHitPointsAndTime) {
    tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, true);
    Enter();
    RunToTimeOut();
    EXPECT_TRUE(Active("gameLavelSaveRewardedVideoScreen"));
    EXPECT_FALSE(Active("gameControllerUi"));
    EXPECT_FLOAT_EQ(engine().timeScale(), 0);
    // Three seconds outlast the two-second wait before a failure, so a fail still pending would
    // show by now.
    Seconds(3);  // a frozen level does not fail while the offer is up
    EXPECT_FALSE(Active("gameFailScreen"));

    ASSERT_TRUE(Press(Button("gameLavelSaveRewardedVideoScreen", "ShowLevelSaveAds")));
    WatchVideo();
    EXPECT_FLOAT_EQ(Character().hitPoints(), 150);
    // The clock was at its end, so what it holds now is the 90 s award.
    EXPECT_NEAR(Gc().levelTime, 90.0f, 0.1f);
    EXPECT_TRUE(Gc().checkForTimeFail);
    EXPECT_FALSE(Active("gameLavelSaveRewardedVideoScreen"));
    EXPECT_TRUE(Active("gameControllerUi"));
    ASSERT_TRUE(Press(Only("Close_RewardedVideoSuccessScreen")));
    EXPECT_FLOAT_EQ(engine().timeScale(), 1);
    // The HUD text is read only after a frame has run with time moving again.
    Frames(1);
    EXPECT_EQ(Text("levelTimeText"), "01:30");

    // The time-out is armed again and opens the offer again.
    RunToTimeOut();
    EXPECT_TRUE(Active("gameLavelSaveRewardedVideoScreen"));
    EXPECT_FALSE(Gc().ended());
}

}  // namespace
}  // namespace leveltest
