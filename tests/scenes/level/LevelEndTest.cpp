// Level end: the bonus and stars paid once, the one-ending rule, the save
// that is not an ending, and an accuracy that stays a number.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"

namespace leveltest {
namespace {

class LevelEnd : public LevelFixture {
protected:
    static constexpr int kEndFrames = 2 * kFps;

    // Story 0's third level: 500 cash and 3 medals of reward, 140 s, five
    // enemies.
    void EnterThirdLevel() {
        Select(0, 2);
        EnterLevel();
        Pacify();
        ASSERT_EQ(Gc().totalEnemy(), 5);
    }
    // Two head shots and three body kills, the last with `hp` hit points
    // and `secondsLeft` on the clock once the 2-second wait is over.
    void WinWith(float hp, float secondsLeft) {
        Kill(0, tw::kHeadHitBox);
        Kill(1, tw::kHeadHitBox);
        Kill(2);
        Kill(3);
        Character().SetHitPoints(hp);
        Gc().levelTime = secondsLeft + 2.0f;
        Kill(4);
    }
};

// 47.9 s left and 73.6 hit points: 500 + 40 time + 70 health + 20 head
// shots = 630 cash; (73.6 + 47.9 / 140 x 100) / 2 = 53.9 gives 2 stars.
TEST_F(LevelEnd, CompletionPaysTheBonusAndStoresStarsAfterTwoSeconds) {
    EnterThirdLevel();
    SetInt("TotalEnemyKillShot", 10);
    SetInt("TotalEnemyKillHeadShot", 4);
    const int cash = GetInt("Cash"), medals = GetInt("Medal"), stars = GetInt("Star");
    WinWith(73.6f, 47.9f);

    Frames(kEndFrames - 2);
    EXPECT_FALSE(Active("gameCompleteScreen"));
    EXPECT_EQ(GetInt("Cash"), cash);
    Frames(3);
    ASSERT_TRUE(Active("gameCompleteScreen"));
    EXPECT_FALSE(Active("gameControllerUi"));
    EXPECT_FLOAT_EQ(engine().timeScale(), 0);

    EXPECT_EQ(Gc().totalBouns, 630);
    for (auto [name, text] : {std::pair{"levelBounsText", "500"}, std::pair{"timeBounsText", "40"},
                              std::pair{"healthBounsText", "70"}, std::pair{"headShotBounsText", "20"},
                              std::pair{"totalBounsText", "630"}, std::pair{"levelMedalText", "3"}}) {
        EXPECT_EQ(Text(name), text) << name;
    }
    EXPECT_EQ(GetInt("Cash"), cash + 630);
    EXPECT_EQ(GetInt("Medal"), medals + 3);
    EXPECT_EQ(GetInt("0StoryLevelStars2"), 2);
    EXPECT_EQ(GetInt("Star"), stars + 2);
    EXPECT_EQ(GetInt("0StoryLevelCompleted"), 3);
    EXPECT_EQ(GetInt("TotalEnemyKillShot"), 15);
    EXPECT_EQ(GetInt("TotalEnemyKillHeadShot"), 6);
    EXPECT_EQ(GetInt("SM0StoryLevelCompleted"), -1);
}

// The keys of every change the store commits while `run` runs.
std::vector<std::vector<std::string>> CommitsDuring(tw::MemoryPrefs& prefs, const std::function<void()>& run) {
    std::vector<std::vector<std::string>> commits;
    prefs.WatchCommits([&](const std::vector<tw::PrefEntry>& entries) {
        commits.emplace_back();
        for (const tw::PrefEntry& e : entries) commits.back().push_back(e.key);
    });
    run();
    prefs.WatchCommits(nullptr);
    return commits;
}

const std::vector<std::string> kTotals = {"0StoryLevelCompleted", "TotalEnemyKillShot", "TotalEnemyKillHeadShot",
                                          "ShotAccuracy"};
const std::vector<std::string> kPayout = {"0StoryLevelCompleted", "TotalEnemyKillShot", "TotalEnemyKillHeadShot",
                                          "ShotAccuracy", "Cash", "Medal", "0StoryLevelStars2", "Star"};

// Unlock, lifetime totals and payout reach the store as one change, in the
// order the level writes them, so a crash keeps all of it or none.
TEST_F(LevelEnd, ThePayoutIsOneChangeInTheLevelsOrder) {
    EnterThirdLevel();
    WinWith(73.6f, 47.9f);
    EXPECT_EQ(CommitsDuring(te.prefs, [&] { Frames(kEndFrames + 1); }),
              std::vector<std::vector<std::string>>{kPayout});
    EXPECT_TRUE(Active("gameCompleteScreen"));
}

// An error ends the routine at its step; what the steps before it wrote is
// still kept, as one change, and nothing of the steps after it.
TEST_F(LevelEnd, AnErrorInAStepKeepsWhatTheStepsBeforeItWrote) {
    struct Case {
        const char* gone;  // the widget missing when the level ends
        const std::vector<std::string>& committed;
        bool paid;
    };
    for (const Case& c : {Case{"levelMedalText", kTotals, false}, Case{"Star1", kPayout, true}}) {
        SCOPED_TRACE(c.gone);
        SetInt("0StoryLevelCompleted", 0);
        EnterThirdLevel();
        engine().Destroy(Only(c.gone));
        Frames(1);
        const int cash = GetInt("Cash");
        WinWith(73.6f, 47.9f);
        tw::LogCapture log;
        EXPECT_EQ(CommitsDuring(te.prefs, [&] { Frames(kEndFrames + 1); }),
                  std::vector<std::vector<std::string>>{c.committed});
        EXPECT_EQ(GetInt("Cash"), c.paid ? cash + 630 : cash);
        EXPECT_EQ(GetInt("0StoryLevelCompleted"), 3);
        EXPECT_GE(log.Count(tw::LogLevel::Error), 1);
    }
}

TEST_F(LevelEnd, AfterTheCompleteRoutineStartsNoOtherEndingRunsOrPays) {
    EnterThirdLevel();
    const int cash = GetInt("Cash");
    KillAll();
    tw::LogCapture log;
    Gc().LevelComplete();
    Gc().LevelFaild();
    Gc().NPCDie("Spine", 3.0f, tw::kKillByPlayer);  // a report past zero
    Gc().levelTime = 0;                              // a time-out in the wait
    Character().ApplyDamage(500, "Body", 5, "");     // and a death
    Seconds(3);

    EXPECT_TRUE(Active("gameCompleteScreen"));
    EXPECT_FALSE(Active("gameFailScreen"));
    EXPECT_EQ(GetInt("Cash"), cash + Gc().totalBouns);
    EXPECT_EQ(GetInt("Star"), GetInt("0StoryLevelStars2"));
    EXPECT_GE(log.Count(tw::LogLevel::Info), 4);
    EXPECT_TRUE(log.Contains("LevelComplete ignored"));
    EXPECT_TRUE(log.Contains("LevelFaild ignored"));
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 0);
}

TEST_F(LevelEnd, AfterTheFailRoutineStartsTheLastKillPaysNothing) {
    EnterThirdLevel();
    const int cash = GetInt("Cash");
    for (int i = 0; i < 4; ++i) Kill(i);
    Gc().LevelFaild();
    Kill(4);
    Seconds(3);
    EXPECT_TRUE(Active("gameFailScreen"));
    EXPECT_FALSE(Active("gameCompleteScreen"));
    EXPECT_EQ(GetInt("Cash"), cash);
    EXPECT_EQ(GetInt("0StoryLevelCompleted"), -1);
    EXPECT_EQ(GetInt("TotalEnemyKillShot"), 0);
}

// The save is not an ending: the level plays on and still ends once, with
// the saved hit points in the health bonus.
TEST_F(LevelEnd, AfterAGrantedSaveTheLevelStillEndsOnce) {
    tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, true);
    EnterThirdLevel();
    const int cash = GetInt("Cash");
    Character().ApplyDamage(500, "Body", 5, "");
    ASSERT_TRUE(Press(Button("gameLavelSaveRewardedVideoScreen", "ShowLevelSaveAds")));
    ASSERT_TRUE(tw::ads::control::FinishAd());
    Frames(1);
    ASSERT_TRUE(Press(Only("Close_RewardedVideoSuccessScreen")));
    ASSERT_FLOAT_EQ(Character().hitPoints(), 150);

    KillAll();
    Seconds(2.1);
    EXPECT_TRUE(Active("gameCompleteScreen"));
    EXPECT_TRUE(Active("game2XRewardedVideoScreen"));  // a video is still available
    EXPECT_EQ(Text("healthBounsText"), "150");
    EXPECT_EQ(GetInt("Cash"), cash + Gc().totalBouns);
    Gc().LevelComplete();
    Seconds(1);
    EXPECT_EQ(GetInt("Cash"), cash + Gc().totalBouns);
}

// The next-level button moves on within the story; on its last level the
// counter stays and the same level is played again.
TEST_F(LevelEnd, NextLevelMovesOnUnlessTheStoryIsOver) {
    struct Case {
        int level;
        int counterBefore, counterAfter;
        int nextLevel;
    };
    const int last = static_cast<int>(Shipped().content.stories.at(0).allLevelInformation.size()) - 1;
    for (Case c : {Case{0, 0, 1, 1}, Case{last, 3, 3, last}}) {
        SCOPED_TRACE(c.level);
        SetInt("0StoryLevelCompleted", c.counterBefore);
        Select(0, c.level);
        EnterLevel();
        Pacify();
        KillAll();
        Seconds(2.1);
        ASSERT_TRUE(Active("gameCompleteScreen"));
        EXPECT_EQ(GetInt("0StoryLevelCompleted"), c.counterAfter);
        const int loads = engine().sceneLoadCount();
        ASSERT_TRUE(Press(Button("gameCompleteScreen", "NextLevel")));
        FinishLoad(loads);
        EXPECT_EQ(Gc().lastLevel(), c.nextLevel);
        EXPECT_EQ(Gc().levelToPlay(), c.nextLevel + 1);
        EXPECT_TRUE(LevelObject(c.nextLevel + 1).activeSelf());
        EXPECT_FLOAT_EQ(engine().timeScale(), 1);
    }
}

// With no bullet to spare over one per enemy the level's accuracy has no
// value: the stored one stays, and it stays a number.
TEST_F(LevelEnd, AccuracyWithNoSpareBulletsKeepsTheStoredValue) {
    struct Case {
        int level;  // five and six enemies
        float spare;
    };
    // The five-round rifle in slot 7, with no reserve: five bullets.
    SetInt("RFPSPrimaryWeapon", 7);
    SetInt("RFPSSecondaryWeapon", -1);
    for (Case c : {Case{2, 0.0f}, Case{3, -1.0f}}) {
        SCOPED_TRACE(c.level);
        auto& levels = GameData::instance()->allStoryInformation.at(0).allLevelInformation;
        levels.at(static_cast<std::size_t>(c.level)).PrimaryWeaponAmo = 0;
        SetFloat("ShotAccuracy", 42.5f);
        Select(0, c.level);
        EnterLevel();
        Pacify();
        ASSERT_FLOAT_EQ(Gc().startingBullets() - static_cast<float>(Gc().totalEnemy()), c.spare);
        KillAll();
        Seconds(2.1);
        ASSERT_TRUE(Active("gameCompleteScreen"));
        EXPECT_FLOAT_EQ(GetFloat("ShotAccuracy"), 42.5f);
        EXPECT_TRUE(std::isfinite(GetFloat("ShotAccuracy")));
    }
}

}  // namespace
}  // namespace leveltest
