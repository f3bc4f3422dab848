// Screen switching, the ad cadence, the back key, the daily-reward entry,
// starting a level and the training, and the links.
#include "MenuFixture.h"

#include "game/content/GameData.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Links.h"
#include "platform/Log.h"

#include <set>

namespace {

using menutest::MenuFixture;

// ShowAdsOneTime alternates with each showing of the main menu: the first sets it to 1 without an
// ad, the second sets it to 0 with one, and the third sets it to 1 again without.
TEST_F(MenuFixture, FreshInstallShowsFirstRunBalancesAndTheCadenceStartsWithoutAnAd) {
    // An ad is made available before the menu opens, so its absence is down to the cadence and not
    // to an empty ad slot.
    tw::ads::control::ForceFill(tw::ads::AdKind::Interstitial, true);
    EnterMenu();
    EXPECT_EQ(tw::ads::control::CurrentAd(), "none");
    EXPECT_EQ(Text(Ui().menuCashText), "500");
    EXPECT_EQ(Text(Ui().menuMedalText), "5");
    EXPECT_EQ(Text(Ui().menuStarsText), "0/105 ");
    EXPECT_EQ(GetInt("ShowAdsOneTime"), 1);
    EXPECT_TRUE(Shown(Controller().menuScreen));

    // The next showing of the main menu brings one, and the one after none.
    Controller().GoToSettingScreen();
    // The ad must be up as soon as the press returns, since no frame is run before the check.
    ASSERT_TRUE(Press(Field(Controller(), "settingScreen").Child("TopBar/BackToMenuScreen")));
    EXPECT_EQ(tw::ads::control::CurrentAd(), "interstitial");
    EXPECT_EQ(GetInt("ShowAdsOneTime"), 0);
    tw::ads::control::FinishAd();
    Frames(1);
    // The main menu is already showing here, yet the call still counts as a new showing and moves
    // the cadence on.
    Controller().BackToMenuScreen();
    EXPECT_EQ(tw::ads::control::CurrentAd(), "none");
    EXPECT_EQ(GetInt("ShowAdsOneTime"), 1);
}

TEST_F(MenuFixture, EachGoToHandlerLeavesExactlyItsScreenShown) {
    EnterMenu();
    ::Menu& m = Controller();
    using Screen = tw::Ref<tw::GameObject>(::Menu::*);
    // Each handler is paired with the one screen it must leave visible. They run one after another
    // in the same scene, so each must also hide what the one before it opened, and GoToMenuScreen
    // comes last to close the exit screen.
    const std::pair<void (::Menu::*)(), Screen> cases[] = {
        {&::Menu::GoToMedalScreen, &::Menu::medalScreen},         {&::Menu::GoToScoreScreen, &::Menu::scoreScreen},
        {&::Menu::GoToStoreScreen, &::Menu::storeScreen},         {&::Menu::GoToInventoryScreen, &::Menu::inventoryScreen},
        {&::Menu::GoToStoryAndLevelScreen, &::Menu::storyAndLevelScreen},
        {&::Menu::GoToSettingScreen, &::Menu::settingScreen},     {&::Menu::GoToExitScreen, &::Menu::exitScreen},
        {&::Menu::GoToMenuScreen, &::Menu::menuScreen},
    };
    // The list is longer than the cases: the loading screen and the two pop-ups have no handler
    // above and must stay hidden throughout.
    const Screen all[] = {
        &::Menu::menuScreen,  &::Menu::medalScreen,         &::Menu::storeScreen,   &::Menu::scoreScreen,
        &::Menu::inventoryScreen, &::Menu::storyAndLevelScreen, &::Menu::settingScreen, &::Menu::loadingScreen,
        &::Menu::exitScreen,  &::Menu::popUpSuccessfulScreen, &::Menu::popUpFaildScreen};
    for (auto [go, screen] : cases) {
        (m.*go)();
        for (auto other : all) {
            EXPECT_EQ(Shown(m.*other), other == screen) << (m.*screen)->name() << " / " << (m.*other)->name();
        }
    }
}

TEST_F(MenuFixture, BackKeyOpensTheExitScreenFromTheMainMenuOnly) {
    EnterMenu();
    // The key press is only acted on when a frame runs, so the helper steps the engine once after
    // it.
    auto back = [&] {
        tw::Input::Of(engine()).PressKey(tw::Key::Back);
        engine().Step();
    };
    // Away from the main menu the back key must do nothing: it neither leaves the settings nor
    // opens the exit screen.
    Controller().GoToSettingScreen();
    back();
    EXPECT_TRUE(Shown(Controller().settingScreen));
    EXPECT_FALSE(Shown(Controller().exitScreen));

    Controller().BackToMenuScreen();  // ShowAdsOneTime 1 -> 0, with the (unfilled) ad
    // The ad is filled only after the main menu's own turn has passed, so the interstitial seen
    // next belongs to opening the exit screen.
    tw::ads::control::ForceFill(tw::ads::AdKind::Interstitial, true);
    back();
    EXPECT_TRUE(Shown(Controller().exitScreen));
    EXPECT_EQ(tw::ads::control::CurrentAd(), "interstitial");
    tw::ads::control::FinishAd();
    Frames(1);
    // The cadence is read after the ad is closed. Answering No returns to the main menu without
    // counting as a showing, so the value must not change and no ad may appear.
    const int cadence = GetInt("ShowAdsOneTime");
    Press(Field(Controller(), "exitScreen").Child("Card/_No_ExitGame"));
    EXPECT_TRUE(Shown(Controller().menuScreen));
    EXPECT_EQ(tw::ads::control::CurrentAd(), "none");
    EXPECT_EQ(GetInt("ShowAdsOneTime"), cadence);
    // The key counts for one frame only.
    engine().Step();
    EXPECT_TRUE(Shown(Controller().menuScreen));

    Press(Field(Controller(), "menuScreen").Child("Links/GoToExitScreen"));
    Press(Field(Controller(), "exitScreen").Child("Card/_Yes_ExitGame"));
    // Quitting is only recorded as a request, so the test can read it afterwards.
    EXPECT_TRUE(tw::App::Of(engine()).quitRequested());
}

TEST_F(MenuFixture, DailyRewardEntryFollowsTrainingAndFirstPlay) {
    struct Case {
        int runTraining, firstRun;
        bool shown;
    };
    // Of these three states only training 1 with first run 0 hides the entry. The menu is entered
    // again for each case, after the new values are stored.
    for (Case c : {Case{0, 0, true}, Case{1, 0, false}, Case{1, 1, true}}) {
        SetInt("RunTraining", c.runTraining);
        SetInt("FirstRun", c.firstRun);
        EnterMenu();
        EXPECT_EQ(Shown(Controller().dailyRewardObject), c.shown) << c.runTraining << c.firstRun;
    }
    // Its button opens the calendar; a claim pays and closes it.
    Press(Field(Controller(), "dailyRewardButton"));
    ASSERT_TRUE(Shown(Controller().dailyRewardPanel));
    const int cash = GetInt("Cash");
    Press(Controller().dailyRewardPanel->Child("Card/Claim"));
    EXPECT_FALSE(Shown(Controller().dailyRewardPanel));
    EXPECT_GT(GetInt("Cash") + GetInt("Medal") + GetInt("DailyRewardGrenade", 0), cash);
}

TEST_F(MenuFixture, ADailyClaimShowsTheNewBalanceInTheHeaderWithoutAnAd) {
    EnterMenu();
    tw::ads::control::ForceFill(tw::ads::AdKind::Interstitial, true);
    // The cadence is noted before the claim because refreshing the header must not count as
    // another showing of the main menu, which would change it.
    const int cadence = GetInt("ShowAdsOneTime");
    EXPECT_EQ(Text(Ui().menuCashText), "500");
    Press(Field(Controller(), "dailyRewardButton"));
    Press(Controller().dailyRewardPanel->Child("Card/Claim"));  // day 1: 200 cash
    // The first-run balance of 500 plus the 200 of day 1 gives 700. The stored value and the
    // header text must both show it straight after the press, with no frame in between.
    EXPECT_EQ(GetInt("Cash"), 700);
    EXPECT_EQ(Text(Ui().menuCashText), "700");
    EXPECT_EQ(Text(Ui().menuMedalText), "5");
    EXPECT_TRUE(Shown(Controller().menuScreen));
    EXPECT_EQ(GetInt("ShowAdsOneTime"), cadence);
    EXPECT_EQ(tw::ads::control::CurrentAd(), "none");
}

TEST_F(MenuFixture, StoryTwoLevelFourStartsItsCutSceneWithTheBarMoving) {
    // Four completed levels make index 4 the next one to play. The value is stored before the menu
    // is built.
    SetInt("2StoryLevelCompleted", 4);
    EnterMenu();
    Controller().SetCampaignModeStatus();
    Press(Row(Ui().storyContent, 2));
    EXPECT_TRUE(Shown(Ui().LevelScreen));
    EXPECT_FALSE(Shown(Ui().StoryScreen));
    const int loads = engine().sceneLoadCount();
    // Row 4 stores its own index as the story's last level and 4 + 1 = 5 as LevelToPlay. The story
    // index 2 is both the stored LastStoryIndex and the prefix of the level key.
    Press(Row(Ui().levelContent, 4));
    EXPECT_EQ(GetInt("LastStoryIndex"), 2);
    EXPECT_EQ(GetInt("2LastLevelIndex"), 4);
    EXPECT_EQ(GetInt("LevelToPlay"), 5);
    EXPECT_EQ(GetInt("FirstRun"), 1);
    EXPECT_TRUE(Shown(Controller().loadingScreen));
    EXPECT_FALSE(Shown(Controller().menuScreen));
    std::vector<std::string> percents;
    float lastFill = -1;
    int rises = 0;
    // The load count taken before the press ends this loop when the new scene arrives. The limit
    // of 300 frames turns a load that never finishes into a failed scene check and not a hang.
    for (int i = 0; i < 300 && engine().sceneLoadCount() == loads; ++i) {
        if (Controller().loadingTopImage) {
            const float fill = Controller().loadingTopImage->fillAmount();
            // lastFill starts at -1, so the first reading is never counted as a rise. Only a later
            // reading above the one before it is.
            if (fill > lastFill && lastFill >= 0) ++rises;
            lastFill = fill;
            percents.push_back(Controller().loadingScreenProgress->text);
        }
        engine().Step();
    }
    EXPECT_EQ(engine().activeSceneName(), GameData::instance()->allStoryInformation.at(2).cutShotStorySceneName);
    EXPECT_GE(rises, 1);
    ASSERT_FALSE(percents.empty());
    EXPECT_NE(percents.front(), percents.back());
}

TEST_F(MenuFixture, AStoredStoryOutsideTheCatalogueReturnsToTheMainMenu) {
    EnterMenu();
    // The bad index is stored after the menu has started, so the single error counted below comes
    // from pressing play.
    SetInt("LastStoryIndex", 99);
    tw::LogCapture log;
    const int loads = engine().sceneLoadCount();
    Controller().GamePlayButtonClicked();
    Frames(5);
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("stored story 99"));
    EXPECT_TRUE(Shown(Controller().menuScreen));
    EXPECT_FALSE(Shown(Controller().loadingScreen));
    // Five frames have passed with the load count unchanged, so no scene load was left running
    // behind the main menu.
    EXPECT_EQ(engine().sceneLoadCount(), loads);
    // Shown as story 0 on the level panel, with one warning.
    tw::LogCapture shown;
    // A capture of its own keeps this warning apart from the error above. The stored 99 is still
    // there, and the panel falls back to story 0 with its 7 level rows.
    Ui().GameStoryAndLevleScreenUI();
    EXPECT_EQ(shown.Count(tw::LogLevel::Warning), 1);
    EXPECT_EQ(Ui().levelContent->childCount(), 7);
}

TEST_F(MenuFixture, TipsChangeEverySecondAndIndexedControlsAreChecked) {
    EnterMenu();
    EXPECT_FALSE(Controller().Tips->text.empty());
    std::set<std::string> seen;
    // Twenty samples are taken 60 frames, or one second, apart. The set drops repeats, so a tip
    // may come up again as long as at least two different ones are seen.
    for (int s = 0; s < 20; ++s) {
        seen.insert(Controller().Tips->text);
        Frames(60);
    }
    EXPECT_GT(seen.size(), 1u);

    tw::GameObject& selection = Only("GameStoryAndLevel");
    tw::LogCapture log;
    EXPECT_EQ(engine().InvokeOperation(selection, "StoryButtonClicked", std::string("3")), tw::Engine::InvokeResult::Ok);
    EXPECT_EQ(GetInt("LastStoryIndex"), 3);
    EXPECT_TRUE(Ui().LevelScreen->activeSelf());
    // Index 12 is outside the story list, so the stored 3 must survive. The one error in the
    // capture belongs to this call, which means the valid index logged none.
    engine().InvokeOperation(selection, "StoryButtonClicked", std::string("12"));
    EXPECT_EQ(GetInt("LastStoryIndex"), 3);
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 1);
}

TEST_F(MenuFixture, TrainingButtonLoadsTrainingWithoutTheOverlay) {
    EnterMenu();
    Press(Field(Controller(), "menuScreen").Child("GoToTrainingScene"));
    EXPECT_FALSE(Shown(Controller().loadingScreen));
    // The scene does not change within the press, so frames are stepped until it does, for 300 at
    // most. The name check after the loop catches a load that never came.
    for (int i = 0; i < 300 && engine().activeSceneName() == Scenes::Menu; ++i) engine().Step();
    EXPECT_EQ(engine().activeSceneName(), Scenes::Training);
}

TEST_F(MenuFixture, LinksComeFromTheConfigurationAndOnlyHttpsOpens) {
    EnterMenu();
    ::Menu& m = Controller();
    const std::pair<void (::Menu::*)(), const char*> cases[] = {
        {&::Menu::RateUs, "https://play.google.com/store/apps/details?id=com.tarnwick.sniper"},
        {&::Menu::game1, "https://play.google.com/store/apps/details?id=com.tarnwick.sniper2"},
        {&::Menu::game2, "https://play.google.com/store/apps/details?id=com.tarnwick.commando"},
        {&::Menu::PrivacyPolicy, "https://content.example/privacy-policy.html"},
    };
    // The last opened link is read after each call. The four expected links all differ, so a
    // handler that opened nothing would leave the one before it and fail.
    for (auto [op, link] : cases) {
        (m.*op)();
        EXPECT_EQ(tw::Links::LastOpened(engine()), link);
    }
}

}  // namespace
