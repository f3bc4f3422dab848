// The key table, the first-run step, the balances, the statistics and the
// play-time counter, on a headless engine with the in-memory store.
#include <gtest/gtest.h>

#include <limits>

#include "TestEngine.h"
#include "game/state/CreatePlayerPrefab.h"
#include "game/state/GameEconomy.h"
#include "game/state/GamePlayTime.h"
#include "game/state/GameScore.h"
#include "game/state/StaticKey.h"

using namespace tw;

namespace {

// Numbers go in as plain decimals, so level 12 with star 3 gives "SM12StoryLevelStars3" and index
// 10 stays "10". The last argument adds the "SM" prefix, and LastLevelIndex leaves it off by
// default. The literals pin the exact spelling, because a changed spelling would no longer find
// values stored under the old key.
TEST(Keys, CompoundKeysJoinPartsWithoutSeparatorsOrLeadingZeros) {
    EXPECT_EQ(Keys::StoryLevelStars(12, 3, true), "SM12StoryLevelStars3");
    EXPECT_EQ(Keys::StoryLevelStars(0, 2, true), "SM0StoryLevelStars2");
    EXPECT_EQ(Keys::LastLevelIndex(1), "1LastLevelIndex");
    EXPECT_EQ(Keys::LastLevelIndex(3, true), "SM3LastLevelIndex");
    EXPECT_EQ(Keys::StoryLevelCompleted(0), "0StoryLevelCompleted");
    EXPECT_EQ(Keys::ItemBuyStatus(10), "ItemBuyStatus10");
    EXPECT_EQ(Keys::QuestCompleted(7), "QuestCompleted7");
    EXPECT_EQ(Keys::RewardClaimed(7), "RewardClaimed7");
    EXPECT_EQ(StaticKey::LastWeaponSelectInInventory, "LastWeaponSelectInInventory");
}

// The scene holds both components before a test body runs, since eco() and score() dereference the
// instance() pointers without a check.
struct StateTest : ::testing::Test {
    void SetUp() override {
        t.Load("S", [](Engine& e) {
            e.CreateObject("GameEconomy").AddComponent<GameEconomy>();
            e.CreateObject("GameScore").AddComponent<GameScore>();
        });
    }
    // The odd default -999 tells an absent key, or one stored as another kind, from a stored 0,
    // which several of the seeds are.
    int Int(std::string_view k) { return t.prefs.GetInt(k, -999); }
    float Float(std::string_view k) { return t.prefs.GetFloat(k, -999.0f); }
    GameEconomy& eco() { return *GameEconomy::instance(); }
    GameScore& score() { return *GameScore::instance(); }
    test::TestEngine t;
};

// The count of 14 is checked before the single values, so an extra key that the list below does
// not name fails the test too.
TEST_F(StateTest, FirstRunSeedsFourteenValuesOnceAndNeverAgain) {
    CreatePlayerPrefab::RunFirstRunStep();
    auto all = t.prefs.All();
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(Int(StaticKey::GameFirstRun), 1);
    EXPECT_EQ(Int(StaticKey::Cash), 500);
    EXPECT_EQ(Int(StaticKey::Medal), 5);
    EXPECT_EQ(Int(StaticKey::Star), 0);
    EXPECT_EQ(Int(StaticKey::Grenade), 5);
    EXPECT_EQ(Int(StaticKey::Armor), 2);
    EXPECT_EQ(Int(StaticKey::TotalEnemyKillShot), 0);
    EXPECT_EQ(Int(StaticKey::TotalEnemyKillHeadShot), 0);
    EXPECT_EQ(Float(StaticKey::ShotAccuracy), 0.0f);
    EXPECT_EQ(Float(StaticKey::LongestShot), 0.0f);
    EXPECT_EQ(Int(StaticKey::GamePlayTime), 0);
    EXPECT_EQ(Int("ItemBuyStatus0"), 1);
    EXPECT_EQ(Int(StaticKey::RFPSPrimaryWeapon), 2);
    EXPECT_EQ(Int(StaticKey::RFPSSecondaryWeapon), -1);

    // The flag is now 1, so the second run must leave Cash at 77 instead of putting 500 back.
    t.prefs.SetInt(StaticKey::Cash, 77);
    CreatePlayerPrefab::RunFirstRunStep();
    EXPECT_EQ(Int(StaticKey::Cash), 77);
}

// With writes refused the step must log the failure and not the success line. The flag is part of
// the same set, so it is missing too, and that is what lets the second call seed all 14 values.
TEST_F(StateTest, ARefusedFirstRunSetLeavesNothingAndTheNextStartSeeds) {
    t.prefs.SetFailWrites(true);
    {
        LogCapture log;
        CreatePlayerPrefab::RunFirstRunStep();
        EXPECT_TRUE(log.Contains("first run: stored settings not seeded; the next start tries again"));
        EXPECT_FALSE(log.Contains("first run: stored settings seeded"));
    }
    EXPECT_TRUE(t.prefs.All().empty());
    t.prefs.SetFailWrites(false);
    CreatePlayerPrefab::RunFirstRunStep();
    EXPECT_EQ(t.prefs.All().size(), 14u);
}

// The store holds nothing but the flag, and its size stays 1 after the step. The two reads pass
// defaults that differ from the seeds (0 against 500, 4 against -1), so a seeded value would show.
TEST_F(StateTest, AnyNonZeroFirstRunFlagCountsAsInitialisedWithoutRepair) {
    for (int flag : {2, -1}) {
        t.prefs.Clear();
        t.prefs.SetInt(StaticKey::GameFirstRun, flag);
        CreatePlayerPrefab::RunFirstRunStep();
        EXPECT_EQ(t.prefs.All().size(), 1u) << flag;
        EXPECT_EQ(t.prefs.GetInt(StaticKey::Cash, 0), 0);
        EXPECT_EQ(t.prefs.GetInt(StaticKey::RFPSSecondaryWeapon, 4), 4);
    }
}

TEST_F(StateTest, StarsStopAtTheCeilingByDroppingTheWholeAddition) {
    struct Case {
        int before, add, after;
    };
    // The ceiling is 105. 103+3 would make 106, so nothing is added and 103 stays, not a partial
    // 105. 103+2 lands exactly on 105 and is kept, while 105+1 is dropped.
    for (Case c : {Case{103, 3, 103}, Case{103, 2, 105}, Case{105, 1, 105}, Case{0, 3, 3}}) {
        t.prefs.SetInt(StaticKey::Star, c.before);
        eco().AddStar(c.add);
        EXPECT_EQ(Int(StaticKey::Star), c.after) << c.before << "+" << c.add;
    }
}

// Subtracting does not check the balance first: 500-600 is stored as -100. A caller that must not
// overspend has to ask CheckRequiredCash before it subtracts.
TEST_F(StateTest, BalancesMayGoNegativeAndChecksIncludeEquality) {
    t.prefs.SetInt(StaticKey::Cash, 500);
    EXPECT_TRUE(eco().CheckRequiredCash(500));
    EXPECT_FALSE(eco().CheckRequiredCash(501));
    eco().SubtractCash(600);
    EXPECT_EQ(Int(StaticKey::Cash), -100);
    EXPECT_TRUE(eco().CheckRequiredMedal(0));  // no Medal key at all
    eco().AddMedal(7);
    eco().SubtractMedal(2);
    EXPECT_EQ(Int(StaticKey::Medal), 5);
    eco().AddGrenade(2);
    eco().AddArmor(1);
    EXPECT_TRUE(eco().CheckRequiredGrenade(2));
    EXPECT_TRUE(eco().CheckRequiredArmor(1));
    // At the edge of 32 bits a balance stops instead of changing sign.
    t.prefs.SetInt(StaticKey::Cash, 2147483000);
    // 2147483000+1000 is 2147484000, which is 353 above the largest int, so the sum is held at
    // 2147483647.
    eco().AddCash(1000);
    EXPECT_EQ(Int(StaticKey::Cash), 2147483647);
    t.prefs.SetInt(StaticKey::Cash, -2147483000);
    eco().SubtractCash(1000);
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit in an
    // int.
    EXPECT_EQ(Int(StaticKey::Cash), -2147483647 - 1);
}

TEST_F(StateTest, StatisticsAccumulateAsTheScoreOperationsSay) {
    score().updateShotAccuracy(80.0f);
    // No accuracy is stored yet and it counts as 0, so the first update gives (0+80)/2 = 40.
    EXPECT_FLOAT_EQ(Float(StaticKey::ShotAccuracy), 40.0f);
    score().updateLongestShot(57.5f);
    // Storing the distance directly makes the next comparison one of equal values, whatever the
    // call before it wrote.
    t.prefs.SetFloat(StaticKey::LongestShot, 57.5f);
    LogCapture quiet;
    int writesBefore = static_cast<int>(t.prefs.All().size());
    t.prefs.SetFailWrites(true);  // an equal distance must not even try to write
    score().updateLongestShot(57.5f);
    // A refused write logs an error, so a count of zero shows that no write was tried.
    EXPECT_EQ(quiet.Count(LogLevel::Error), 0);
    t.prefs.SetFailWrites(false);
    EXPECT_EQ(static_cast<int>(t.prefs.All().size()), writesBefore);
    score().updateLongestShot(60.0f);
    EXPECT_FLOAT_EQ(Float(StaticKey::LongestShot), 60.0f);
    score().updateEnemyKillShot(3);
    score().updateEnemyKillHeadShot(2);
    EXPECT_EQ(t.prefs.GetInt(StaticKey::TotalEnemyKillShot, 0), 3);
    EXPECT_EQ(t.prefs.GetInt(StaticKey::TotalEnemyKillHeadShot, 0), 2);
}

// The first minute is credited at the start, so 30 s stores 60. At 125 s the marks at 60 s and 120
// s have each added another 60: 60+60+60 = 180.
TEST(PlayTime, CountsAMinuteAtStartThenOnePerMinuteOfUnpausedPlay) {
    struct Case {
        double seconds;
        int stored;
    };
    for (Case c : {Case{30, 60}, Case{125, 180}}) {
        test::TestEngine t;
        t.Load("S", [](Engine& e) { e.CreateObject("GamePlayTime").AddComponent<GamePlayTime>(); });
        t.Seconds(c.seconds);
        EXPECT_EQ(t.prefs.GetInt(StaticKey::GamePlayTime, 0), c.stored) << c.seconds << " s";
    }
}

// The minute credited at the start would pass the limit by 50, so the total must stop at the
// largest int instead of wrapping to a negative number.
TEST(PlayTime, ATotalNearTheLimitStopsThere) {
    test::TestEngine t;
    t.prefs.SetInt(StaticKey::GamePlayTime, std::numeric_limits<int>::max() - 10);
    t.Load("S", [](Engine& e) { e.CreateObject("GamePlayTime").AddComponent<GamePlayTime>(); });
    t.Seconds(1);
    EXPECT_EQ(t.prefs.GetInt(StaticKey::GamePlayTime, 0), std::numeric_limits<int>::max());
}

TEST(PlayTime, PausedTimeDoesNotCountAndOnlyOneTimerEverRuns) {
    test::TestEngine t;
    auto build = [](Engine& e) { e.CreateObject("GamePlayTime").AddComponent<GamePlayTime>(); };
    t.engine.RegisterScene("Next", build);
    t.Load("S", build);
    // One frame lets the timer start and store its first 60 before time is stopped; the 600 s that
    // follow at scale 0 must add nothing to it.
    t.Frames(1);
    t.engine.SetTimeScale(0);
    t.Seconds(600);
    EXPECT_EQ(t.prefs.GetInt(StaticKey::GamePlayTime, 0), 60);
    t.engine.SetTimeScale(1);
    t.engine.LoadScene("Next");  // its copy removes itself
    t.Seconds(61);
    // The timer from the first scene lives on and adds one minute in the 61 s, giving 120. Had the
    // second copy credited its own starting minute, the total would be higher.
    EXPECT_EQ(t.prefs.GetInt(StaticKey::GamePlayTime, 0), 120);
    EXPECT_EQ(t.engine.FindAll("GamePlayTime").size(), 1u);
}

}  // namespace
