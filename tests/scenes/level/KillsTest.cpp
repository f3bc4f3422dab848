// Kill reports from the kits: the player's head shot through a real ray
// cast, other reporting paths through the NPC kit's damage.
#include <cmath>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "platform/AudioSource.h"

namespace leveltest {
namespace {

class Kills : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SetFloat("LongestShot", 1.0f);
        Select(0, 0);
        EnterLevel();
        Pacify();
    }
};

TEST_F(Kills, AHeadShotShowsThePopupAndCountsAHeadShotAndAKill) {
    const tw::Vec3 eye = PlayerPart(tw::kFpsCamera).Get<tw::PlayerLook>().EyePosition();
    const tw::Vec3 enemy = tw::npc::EnemyObject(0)->transform().position();
    const float distance = std::hypot(enemy.x - eye.x, enemy.y - eye.y, enemy.z - eye.z);

    tw::ShotResult shot = Shoot(0);
    ASSERT_TRUE(shot.hit);
    EXPECT_EQ(shot.hitBoxName, "NeckHead");
    EXPECT_EQ(Enemy(0).state(), tw::npc::EnemyState::Dead);
    EXPECT_TRUE(Active("Popup"));
    EXPECT_EQ(Text("hitPointName"), "Head Shot");
    EXPECT_EQ(Text("scoreValue"), "100");
    EXPECT_EQ(GetInt("LevelHeadShot"), 1);
    EXPECT_EQ(GetInt("LevelKillShot"), 1);
    EXPECT_NEAR(GetFloat("LongestShot"), distance, 1.5f);
    EXPECT_EQ(Gc().totalEnemyCount(), 2);
}

// A kill's counters reach the store as one change, so the frame of the
// shot commits once.
TEST_F(Kills, AKillsCountersAreOneChange) {
    std::vector<std::vector<std::string>> commits;
    te.prefs.WatchCommits([&](const std::vector<tw::PrefEntry>& entries) {
        commits.emplace_back();
        for (const tw::PrefEntry& e : entries) commits.back().push_back(e.key);
    });
    Kill(0, tw::kHeadHitBox, tw::kKillByPlayer, 30.0f);
    te.prefs.WatchCommits(nullptr);
    EXPECT_EQ(commits, (std::vector<std::vector<std::string>>{{"LevelHeadShot", "LevelKillShot", "LongestShot"}}));
    EXPECT_FLOAT_EQ(GetFloat("LongestShot"), 30.0f);
}

// The popup shows for a moment and hides again, so every head shot shows
// it anew and plays its sound.
TEST_F(Kills, EveryHeadShotShowsThePopupAnewWithItsSound) {
    auto& sound = Only("Popup").Get<tw::AudioSource>();
    EXPECT_FALSE(Active("Popup"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Kill(i, tw::kHeadHitBox);
        EXPECT_TRUE(Active("Popup"));
        EXPECT_TRUE(sound.isPlaying());
        Seconds(1.5);
        EXPECT_FALSE(Active("Popup"));
    }
    EXPECT_EQ(GetInt("LevelHeadShot"), 2);
}

TEST_F(Kills, EachReportingPathCountsAsItShould) {
    struct Case {
        const char* hitBox;
        const char* killBy;
        float distance;
        int killShots, headShots, enemiesLeft;
        float longest;
        bool popup;
    };
    // Applied in order to enemies 0, 1, 2 of one level.
    const Case cases[] = {
        {"Spine", tw::kKillByPlayer, 57.5f, 1, 0, 2, 57.5f, false},            // body kill, a longer shot
        {"Spine", "", 90.0f, 1, 0, 2, 57.5f, false},                            // no kill source: no report
        {tw::kKillByExplosion, tw::kKillByExplosion, 0.0f, 1, 0, 1, 57.5f, false},  // blast: one fewer, no counter
    };
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        Kill(i, c.hitBox, c.killBy, c.distance);
        EXPECT_EQ(GetInt("LevelKillShot"), c.killShots);
        EXPECT_EQ(GetInt("LevelHeadShot"), c.headShots);
        EXPECT_EQ(Gc().totalEnemyCount(), c.enemiesLeft);
        EXPECT_FLOAT_EQ(GetFloat("LongestShot"), c.longest);
        EXPECT_EQ(Active("Popup"), c.popup);
    }
    EXPECT_FALSE(Gc().ended());
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

// A fresh store and the first level as the player meets it, enemies
// firing back: a head shot at every enemy wins it.
using FirstLevel = LevelFixture;

TEST_F(FirstLevel, HeadShotsAtEveryEnemyCompleteIt) {
    Select(0, 0);
    EnterLevel();
    const int enemies = Gc().totalEnemy();
    for (int i = 0; i < enemies - 1; ++i) {
        EXPECT_TRUE(Shoot(i).hit) << "enemy " << i;
    }
    auto last = tw::npc::HitBoxPoint(enemies - 1, tw::kHeadHitBox);
    ASSERT_TRUE(last);
    PlayerPart(tw::kFpsCamera).Get<tw::PlayerLook>().AimAt(*last);
    ASSERT_EQ(Weapons().Fire().hitBoxName, tw::kHeadHitBox);
    EXPECT_EQ(Gc().totalEnemyCount(), 0);

    Frames(2 * kFps - 2);
    EXPECT_FALSE(Active("gameCompleteScreen"));
    Frames(3);
    ASSERT_TRUE(Active("gameCompleteScreen"));
    EXPECT_EQ(GetInt("0StoryLevelCompleted"), 1);
    EXPECT_EQ(GetInt("TotalEnemyKillShot"), enemies);
    EXPECT_EQ(GetInt("TotalEnemyKillHeadShot"), enemies);
    EXPECT_EQ(Text("levelBounsText"), std::to_string(Record(0, 0).levelCashReward));
    EXPECT_EQ(Text("headShotBounsText"), std::to_string(10 * enemies));
    EXPECT_EQ(GetInt("Cash"), 500 + Gc().totalBouns);
    EXPECT_EQ(GetInt("Medal"), 5 + Record(0, 0).levelMedalReward);
    const int stars = GetInt("0StoryLevelStars0");
    EXPECT_GE(stars, 1);
    EXPECT_EQ(GetInt("Star"), stars);
}

}  // namespace
}  // namespace leveltest
