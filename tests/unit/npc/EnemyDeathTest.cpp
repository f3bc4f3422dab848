// Death: the fall, the hit boxes, and the one report the level gets.
#include <gtest/gtest.h>

#include "NpcTestScene.h"

namespace tw::npc::test {
namespace {

TEST(EnemyDeath, ReportedOnceWithTheHitBoxAndDistance) {
    Arena a;
    GameObject& o = a.AddEnemy(Guard(), {0, 0, 10});
    a.t.Frames(1);
    Damageable& body = BodyOf(o);

    body.ApplyDamage(60.0f, "Spine", 40.0f, kKillByPlayer);
    EXPECT_TRUE(a.level().reports.empty());
    body.ApplyDamage(60.0f, kHeadHitBox, 57.5f, kKillByPlayer);
    ASSERT_EQ(a.level().reports.size(), 1u);
    EXPECT_EQ(a.level().reports[0].hitBody, "NeckHead");
    EXPECT_FLOAT_EQ(a.level().reports[0].distance, 57.5f);
    EXPECT_EQ(a.level().reports[0].killBy, "Player");
    EXPECT_TRUE(body.isDead());
    EXPECT_EQ(EnemyOf(o).state(), EnemyState::Dead);
    EXPECT_EQ(EnemyOf(o).health(), 0.0f);

    // Dead enemies ignore damage of every kind and cannot be hit.
    body.ApplyDamage(100.0f, kHeadHitBox, 10.0f, kKillByPlayer);
    body.ApplyDamage(100.0f, kKillByExplosion, 0.0f, kKillByExplosion);
    EXPECT_EQ(a.level().reports.size(), 1u);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 1.62f, 0}, {0, 0, 1}, 50.0f, MaskOf(Layer::HitBox), hit));

    // It falls and stays.
    a.t.Seconds(2);
    EXPECT_FALSE(o.destroyed());
    EXPECT_LT(o.transform().rotation().Up().y, 0.05f);
    EXPECT_EQ(EnemyOf(o).state(), EnemyState::Dead);
}

TEST(EnemyDeath, KillSourceDecidesTheReport) {
    struct Case {
        const char* killBy;
        std::size_t reports;
        Report expected;
    };
    const Case cases[] = {
        {"Explosion", 1, {"Explosion", 0.0f, ""}},
        {"", 0, {}},  // no kill source: the level does not count it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killBy);
        Arena a;
        GameObject& o = a.AddEnemy(HeavyProfile());
        DamageInfo blast;
        blast.amount = 1000.0f;
        blast.hitBoxName = "Spine";
        blast.distance = 4.0f;
        blast.killBy = c.killBy;
        BodyOf(o).ApplyDamage(blast);
        EXPECT_TRUE(BodyOf(o).isDead());
        ASSERT_EQ(a.level().reports.size(), c.reports);
        if (c.reports == 1) {
            EXPECT_EQ(a.level().reports[0].hitBody, c.expected.hitBody);
            EXPECT_EQ(a.level().reports[0].distance, c.expected.distance);
            EXPECT_EQ(a.level().reports[0].killBy, c.expected.killBy);
        }
    }
}

TEST(EnemyDeath, NoLevelNoReportAndNoError) {
    Arena a(1, /*withLevel=*/false);
    LogCapture log;
    GameObject& o = a.AddEnemy(Guard());
    BodyOf(o).ApplyDamage(500.0f, kHeadHitBox, 5.0f, kKillByPlayer);
    EXPECT_TRUE(BodyOf(o).isDead());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The level is found when the enemy starts, not looked up by name at the
// kill: a level renamed after that still hears of it, and one destroyed
// since is not called.
TEST(EnemyDeath, TheLevelFoundAtStartGetsTheReport) {
    Arena a;
    GameObject& first = a.AddEnemy(Guard(), {0, 0, 10});
    GameObject& second = a.AddEnemy(Guard(), {3, 0, 10});
    a.t.Frames(1);
    GameObject& level = *a.t.engine.Find("GameController");
    FakeLevel& fake = level.Get<FakeLevel>();
    level.SetName("Renamed");
    BodyOf(first).ApplyDamage(500.0f, kHeadHitBox, 5.0f, kKillByPlayer);
    EXPECT_EQ(fake.reports.size(), 1u);

    a.t.engine.Destroy(level);
    a.t.Frames(1);
    LogCapture log;
    BodyOf(second).ApplyDamage(500.0f, kHeadHitBox, 5.0f, kKillByPlayer);
    EXPECT_TRUE(BodyOf(second).isDead());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(EnemyDeath, HealsAndNaNDoNothing) {
    Arena a;
    GameObject& o = a.AddEnemy(Guard());
    BodyOf(o).ApplyDamage(-50.0f, "Spine", 1.0f, kKillByPlayer);
    BodyOf(o).ApplyDamage(std::nanf(""), "Spine", 1.0f, kKillByPlayer);
    EXPECT_EQ(EnemyOf(o).health(), Guard().health);
    EXPECT_EQ(EnemyOf(o).state(), EnemyState::Idle);
}

}  // namespace
}  // namespace tw::npc::test
