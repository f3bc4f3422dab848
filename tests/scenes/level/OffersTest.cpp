// The in-level offers: the pack dialog and the save offer that nobody takes.
#include "LevelFixture.h"

namespace leveltest {
namespace {

class Offers : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, true);
        Select(0, 0);
        EnterLevel();
        Pacify();
    }
    void Show2XAgainAndWatch() {
        ASSERT_EQ(engine().InvokeOperation(Only("GameController"), "Show2XRewardScreen", std::nullopt),
                  tw::Engine::InvokeResult::Ok);
        if (tw::GameObject* close =
                engine().Find("RewardedVideoSuccessScreen/Canvas/Card/Close_RewardedVideoSuccessScreen")) {
            ASSERT_TRUE(Press(*close));
        }
        ASSERT_TRUE(Press(Button("game2XRewardedVideoScreen", "Show2XRewardAds")));
        ASSERT_TRUE(tw::ads::control::FinishAd());
        Frames(1);
    }
};

TEST_F(Offers, HealthPackDialogReadsTheRewardNameAndNoRequestsNothing) {
    Character().SetHitPoints(30);
    Frames(1);
    EXPECT_FALSE(Active("freeHealthButton"));  // 30 is not low
    Character().SetHitPoints(20);
    Frames(1);
    ASSERT_TRUE(Press(Only("freeHealthButton")));
    EXPECT_FLOAT_EQ(engine().timeScale(), 0);
    EXPECT_TRUE(Active("ConfirmationScreen"));
    EXPECT_TRUE(Active("gameControllerUi"));
    EXPECT_EQ(Text("message"),
              "Please click 'Yes' to see reward video ad, you will be rewarded with Health_Pack after complete the "
              "video ad. And click 'No' if you dont want to see ad.");

    ASSERT_TRUE(Press(Button("ConfirmationScreen", "NoDontShowMeAd")));
    EXPECT_FLOAT_EQ(engine().timeScale(), 1);
    EXPECT_FALSE(Active("ConfirmationScreen"));
    Frames(5);
    EXPECT_EQ(tw::ads::control::CurrentAd(), "none");
    EXPECT_FLOAT_EQ(Character().hitPoints(), 20);
}

TEST_F(Offers, YesRequestsThePackVideoAndItsGrantHeals) {
    Character().SetHitPoints(20);
    Frames(1);
    ASSERT_TRUE(Press(Only("freeHealthButton")));
    ASSERT_TRUE(Press(Button("ConfirmationScreen", "YesShowMeAd")));
    EXPECT_FALSE(Active("ConfirmationScreen"));
    ASSERT_EQ(tw::ads::control::CurrentAd(), "rewarded");
    ASSERT_TRUE(tw::ads::control::FinishAd());
    Frames(1);
    EXPECT_GT(Character().hitPoints(), 20);
}

// The countdown runs on real time while the level is frozen, and ends in
// the fail screen without the fail routine's wait.
TEST_F(Offers, ASaveOfferLeftToRunOutShowsTheFailScreen) {
    Character().ApplyDamage(500, "Body", 5, "");
    ASSERT_TRUE(Active("gameLavelSaveRewardedVideoScreen"));
    ASSERT_FLOAT_EQ(engine().timeScale(), 0);
    Seconds(9.8);
    EXPECT_FALSE(Active("gameFailScreen"));
    EXPECT_TRUE(Active("gameLavelSaveRewardedVideoScreen"));
    Seconds(0.4);
    EXPECT_TRUE(Active("gameFailScreen"));
    EXPECT_FALSE(Active("gameLavelSaveRewardedVideoScreen"));
    EXPECT_FLOAT_EQ(engine().timeScale(), 0);
    EXPECT_EQ(GetInt("TotalEnemyKillShot"), 0);
    EXPECT_TRUE(Gc().ended());
}

// The player kit's save offer is one-shot: the death after a granted save
// fails the level.
TEST_F(Offers, TheDeathAfterAGrantedSaveFailsWithoutANewOffer) {
    Character().ApplyDamage(500, "Body", 5, "");
    ASSERT_TRUE(Press(Button("gameLavelSaveRewardedVideoScreen", "ShowLevelSaveAds")));
    ASSERT_TRUE(tw::ads::control::FinishAd());
    Frames(1);
    ASSERT_TRUE(Press(Only("Close_RewardedVideoSuccessScreen")));
    Character().ApplyDamage(500, "Body", 5, "");
    EXPECT_FALSE(Active("gameLavelSaveRewardedVideoScreen"));
    Seconds(2.1);
    EXPECT_TRUE(Active("gameFailScreen"));
}

TEST_F(Offers, TheDoubleRewardOfferDoublesTheTotalOnTheCompleteScreen) {
    KillAll();
    Seconds(2.1);
    ASSERT_TRUE(Active("gameCompleteScreen"));
    ASSERT_TRUE(Active("game2XRewardedVideoScreen"));
    const int total = Gc().totalBouns;
    ASSERT_GT(total, 0);
    ASSERT_TRUE(Press(Button("game2XRewardedVideoScreen", "Show2XRewardAds")));
    ASSERT_TRUE(tw::ads::control::FinishAd());
    Frames(1);
    EXPECT_EQ(Gc().totalBouns, 2 * total);
    EXPECT_EQ(Text("totalBounsText"), std::to_string(2 * total));
}

// The bonus was paid at completion: the doubling pays the difference, so
// the balance shows what the screen shows, and the offer is then used up.
TEST_F(Offers, TheDoubledBonusReachesTheBalanceOnceAndTheOfferCloses) {
    KillAll();
    Seconds(2.1);
    ASSERT_TRUE(Active("game2XRewardedVideoScreen"));
    const int total = Gc().totalBouns;
    const int paid = GetInt("Cash");
    ASSERT_TRUE(Press(Button("game2XRewardedVideoScreen", "Show2XRewardAds")));
    ASSERT_TRUE(tw::ads::control::FinishAd());
    Frames(1);
    EXPECT_EQ(GetInt("Cash"), paid + total);
    EXPECT_FALSE(Active("game2XRewardedVideoScreen"));
    EXPECT_TRUE(Active("gameCompleteScreen"));

    // A second grant in the same level (the offer reopened by hand) pays nothing.
    Show2XAgainAndWatch();
    EXPECT_EQ(Gc().totalBouns, 2 * total);
    EXPECT_EQ(Text("totalBounsText"), std::to_string(2 * total));
    EXPECT_EQ(GetInt("Cash"), paid + total);
}

}  // namespace
}  // namespace leveltest
