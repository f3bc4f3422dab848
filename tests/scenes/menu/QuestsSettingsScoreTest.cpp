// Quest progress and claims with the header badge; the settings buttons
// and slider; the statistics screen.
#include "MenuFixture.h"

#include "game/content/GameQuests.h"
#include "platform/Log.h"
#include "platform/Sound.h"

#include <limits>

namespace {

using menutest::MenuFixture;

class QuestsTest : public MenuFixture {
protected:
    tw::GameObject& Claim(int quest) { return Row(Ui().questContent, quest, "BG/" + std::to_string(quest)); }
    std::string ClaimText(int quest) { return Claim(quest).Child("ClaimBtnText").Get<tw::ui::Text>().text; }
    bool Pressable(int quest) { return Claim(quest).Get<tw::ui::Button>().interactable; }
    std::string Badge() { return Text(Ui().menuClaimRewardText); }
};

TEST_F(QuestsTest, ProgressTextsAndCompletion) {
    SetInt("TotalEnemyKillShot", 20);  // quest 1: kill 50, quest 0: kill 10
    SetInt("TotalEnemyKillHeadShot", 1);
    SetInt("0StoryLevelCompleted", 1);  // quest 10: reach 10 levels
    SetInt("3StoryLevelCompleted", 3);
    SetInt("SM1StoryLevelCompleted", 6);  // sniper mode does not count
    EnterMenu();
    Controller().GoToMedalScreen();
    EXPECT_EQ(ClaimText(1), "40.00 %");
    EXPECT_FALSE(Pressable(1));
    EXPECT_EQ(ClaimText(5), "20.00 %");
    EXPECT_EQ(ClaimText(10), "40.00 %");
    EXPECT_EQ(ClaimText(0), "Claim");
    EXPECT_TRUE(Pressable(0));
    EXPECT_TRUE(Claim(0).Child("Claim").activeSelf());
    EXPECT_EQ(GetInt("QuestCompleted0"), 1);
    EXPECT_EQ(GetInt("QuestCompleted1"), -1);
    EXPECT_EQ(Row(Ui().questContent, 3, "MedalReward").Get<tw::ui::Text>().text, "40");
    // Past the target the text is not capped.
    SetInt("TotalEnemyKillShot", 75);
    Ui().GameQuestScreenUI();
    EXPECT_EQ(ClaimText(1), "Claim");
    EXPECT_EQ(GameQuests::instance()->UpdateQuestCompletedStatus(1, questType::Kill), "150.00 %");
    EXPECT_EQ(GameQuests::instance()->UpdateQuestCompletedStatus(1, questType::Time), "0.00 %");
}

TEST_F(QuestsTest, AClaimPaysOnceHidesOnlyItsButtonAndTheBadgeFalls) {
    SetInt("TotalEnemyKillShot", 50);  // quests 0 and 1 complete
    SetInt("Medal", 5);
    EnterMenu();
    // The rows' first refresh marked them; the badge shows them a second later.
    Frames(61);
    EXPECT_EQ(Badge(), "2");
    EXPECT_TRUE(Shown(Ui().menuClaimReward));
    Controller().GoToMedalScreen();
    ASSERT_TRUE(Press(Claim(1)));
    EXPECT_EQ(GetInt("Medal"), 15);
    EXPECT_EQ(GetInt("TotalMedals"), 10);
    EXPECT_EQ(GetInt("RewardClaimed1"), 1);
    EXPECT_FALSE(Claim(1).activeSelf());
    EXPECT_TRUE(Ui().questContent->GetChild(1).activeSelf());  // the row stays
    EXPECT_TRUE(Claim(0).activeSelf());
    EXPECT_EQ(Text(Ui().questMedalText), "15");
    // Pressing it again is impossible: it is hidden; and a claim that does
    // reach it (or an open quest's) pays nothing.
    EXPECT_FALSE(Press(Claim(1)));
    for (int quest : {1, 2}) {
        tw::ui::EventSystem::Of(engine()).SetSelectedGameObject(&Claim(quest));
        engine().InvokeOperation(Only("GameQuests"), "QuestCompleted", std::nullopt);
    }
    EXPECT_EQ(GetInt("Medal"), 15);
    EXPECT_EQ(GetInt("RewardClaimed2"), -1);
    Controller().BackToMenuScreen();
    EXPECT_EQ(Badge(), "1");
    Frames(70);
    EXPECT_EQ(Badge(), "1");
    Controller().GoToMedalScreen();
    ASSERT_TRUE(Press(Claim(0)));
    Controller().BackToMenuScreen();
    EXPECT_EQ(Badge(), "0");
    EXPECT_FALSE(Shown(Ui().menuClaimReward));
}

TEST_F(QuestsTest, PendingBadgeCatchesUpOneSecondAfterTheHeader) {
    EnterMenu();
    EXPECT_EQ(Badge(), "0");
    SetInt("QuestCompleted4", 1);
    Controller().BackToMenuScreen();
    EXPECT_EQ(Badge(), "1");
    SetInt("QuestCompleted5", 1);
    Frames(30);
    EXPECT_EQ(Badge(), "1");
    Frames(35);
    EXPECT_EQ(Badge(), "2");
}

// The header's count comes before the rows' first refresh, so the
// quests that refresh marks completed reach the badge one second later.
TEST_F(QuestsTest, QuestsCompletedByTheFirstRefreshReachTheBadgeOneSecondAfterMenuStart) {
    SetInt("TotalEnemyKillShot", 50);  // quests 0 and 1 complete, not yet marked
    SetInt("QuestCompleted5", 1);      // one marked on an earlier visit
    EnterMenu();
    EXPECT_EQ(GetInt("QuestCompleted0"), 1);  // the rows' first refresh has run
    EXPECT_EQ(GetInt("QuestCompleted1"), 1);
    EXPECT_EQ(Badge(), "1");
    EXPECT_TRUE(Shown(Ui().menuClaimReward));
    Frames(55);
    EXPECT_EQ(Badge(), "1");
    Frames(6);
    EXPECT_EQ(Badge(), "3");
}

TEST_F(QuestsTest, ABadgeOfQuestsCompletedAtMenuStartIsHiddenForTheFirstSecond) {
    SetInt("TotalEnemyKillShot", 10);  // quest 0
    EnterMenu();
    EXPECT_EQ(Badge(), "0");
    EXPECT_FALSE(Shown(Ui().menuClaimReward));
    Frames(61);
    EXPECT_EQ(Badge(), "1");
    EXPECT_TRUE(Shown(Ui().menuClaimReward));
}

// A reward changes both counts through the saturating counter: at the top of
// 32 bits they stop instead of wrapping.
TEST_F(QuestsTest, AQuestRewardStopsAtTheTopOfThe32BitBalance) {
    constexpr int kMax = std::numeric_limits<int>::max();
    SetInt("TotalEnemyKillShot", 10);  // quest 0: 5 medals
    SetInt("Medal", kMax - 2);
    SetInt("TotalMedals", kMax - 4);
    EnterMenu();
    Controller().GoToMedalScreen();
    ASSERT_TRUE(Press(Claim(0)));
    EXPECT_EQ(GetInt("Medal"), kMax);
    EXPECT_EQ(GetInt("TotalMedals"), kMax);
    EXPECT_EQ(GetInt("RewardClaimed0"), 1);
    EXPECT_EQ(Text(Ui().questMedalText), std::to_string(kMax));
}

TEST_F(MenuFixture, SettingsButtonsWriteAtOnceAndShowOneButtonOfEachPair) {
    EnterMenu();
    Controller().GoToSettingScreen();
    // Fresh install: sound on, music on, graphics high, auto-fire off, 0.5.
    EXPECT_TRUE(Shown(Ui().soundOn->gameObject()));
    EXPECT_FALSE(Shown(Ui().soundOff->gameObject()));
    EXPECT_TRUE(Shown(Ui().musicOn->gameObject()));
    EXPECT_TRUE(Shown(Ui().graphicHigh->gameObject()));
    EXPECT_TRUE(Shown(Ui().autoFireOff->gameObject()));
    EXPECT_FLOAT_EQ(Ui().aimSensitivity->value(), 0.5f);

    ASSERT_TRUE(Ui().soundOn->Press());  // shows "ON"; pressing turns it off
    EXPECT_EQ(GetInt("SoundOnOff"), 0);
    EXPECT_FLOAT_EQ(GetFloat("GlobalSoundsVolume"), 0.0f);
    EXPECT_FLOAT_EQ(GetFloat("GlobalUISoundsVolume"), 0.0f);
    EXPECT_FLOAT_EQ(tw::Sound::globalUISoundsVolume(), 0.0f);
    EXPECT_TRUE(Shown(Ui().soundOff->gameObject()));
    EXPECT_FALSE(Shown(Ui().soundOn->gameObject()));
    ASSERT_TRUE(Ui().musicOn->Press());
    EXPECT_EQ(GetInt("MusicOnOff"), 0);
    EXPECT_FLOAT_EQ(tw::Sound::globalMusicVolume(), 0.0f);
    ASSERT_TRUE(Ui().musicOff->Press());
    EXPECT_FLOAT_EQ(GetFloat("GlobalMusicVolume"), 1.0f);
    EXPECT_FLOAT_EQ(tw::Sound::globalMusicVolume(), 1.0f);
    ASSERT_TRUE(Ui().graphicHigh->Press());
    EXPECT_EQ(GetInt("GraphicHighLow"), 0);
    EXPECT_TRUE(Shown(Ui().graphicLow->gameObject()));
    ASSERT_TRUE(Ui().autoFireOff->Press());
    EXPECT_EQ(GetInt("AutoFireOnOff"), 1);
    EXPECT_EQ(GetInt("AutoFire"), -1);  // the level's own switch is its own
    EXPECT_TRUE(Shown(Ui().autoFireOn->gameObject()));

    // The slider: clamped to 0.1 .. 0.9 and snapped to the stored value.
    for (auto [dragged, stored] : {std::pair{0.95f, 0.9f}, std::pair{0.02f, 0.1f}, std::pair{0.37f, 0.37f}}) {
        Ui().aimSensitivity->SetValue(dragged);
        EXPECT_FLOAT_EQ(GetFloat("AIMSensitivity"), stored) << dragged;
        EXPECT_FLOAT_EQ(Ui().aimSensitivity->value(), stored) << dragged;
    }
}

TEST(StatisticsTexts, TotalPlayTimeAccuracyAndLongestShot) {
    const std::pair<int, const char*> times[] = {
        {0, "00:00"}, {3725, "01:02"}, {25 * 3600, "25:00"}, {100 * 3600 + 5 * 60, "100:05"}, {59, "00:00"}, {-5, "00:00"},
    };
    for (auto [seconds, text] : times) EXPECT_EQ(UpdateUI::PlayTimeText(seconds), text) << seconds;
    EXPECT_EQ(UpdateUI::TruncatedNumber(87.9f), "87");
    EXPECT_EQ(UpdateUI::TruncatedNumber(0.0f), "0");
    EXPECT_EQ(UpdateUI::TruncatedNumber(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(UpdateUI::GeneralNumber(152.5f), "152.5");
    EXPECT_EQ(UpdateUI::GeneralNumber(100.0f), "100");
}

TEST_F(MenuFixture, StatisticsScreenShowsTheStoredFigures) {
    SetInt("TotalEnemyKillShot", 42);
    SetInt("TotalEnemyKillHeadShot", 7);
    SetFloat("ShotAccuracy", 87.9f);
    SetFloat("LongestShot", 152.5f);
    SetInt("GamePlayTime", 25 * 3600);
    SetInt("TotalMedals", 30);
    EnterMenu();
    Controller().GoToScoreScreen();
    EXPECT_EQ(Text(Ui().scoreTotalKillsText), "42");
    EXPECT_EQ(Text(Ui().scoreTotalHeadShotsText), "7");
    EXPECT_EQ(Text(Ui().scoreOverallAccuracyText), "87");
    EXPECT_EQ(Text(Ui().scoreLongestShotDistanceText), "152.5");
    EXPECT_EQ(Text(Ui().scoreTotalTimePlayedText).substr(0, 3), "25:");
    EXPECT_EQ(Text(Ui().scoreTotalMedalsText), "30");
}

TEST_F(MenuFixture, StoreBalancesFollowACurrencyVideo) {
    EnterMenu();
    tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, true);
    Controller().GoToStoreScreen();
    EXPECT_EQ(Text(Ui().storeCashText), "500");
    Frames(2);  // the offers' availability checks show their buttons
    tw::GameObject& cash = Controller().storeScreen->Child("ShowRewardedVideCash");
    ASSERT_TRUE(cash.activeInHierarchy());
    ASSERT_TRUE(Press(cash));
    ASSERT_TRUE(tw::ads::control::FinishAd());
    Frames(2);
    EXPECT_EQ(GetInt("Cash"), 600);
    EXPECT_EQ(Text(Ui().storeCashText), "500");  // the confirmation is still up
    ASSERT_TRUE(Press(Only("Close_RewardedVideoSuccessScreen")));
    Frames(1);
    EXPECT_EQ(Text(Ui().storeCashText), "600");
    EXPECT_EQ(Text(Ui().menuCashText), "600");
}

}  // namespace
