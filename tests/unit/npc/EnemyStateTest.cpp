// Perception and the state machine: what alerts an enemy and what does not.
#include <gtest/gtest.h>

#include "NpcTestScene.h"

namespace tw::npc::test {
namespace {

TEST(EnemyState, SeesPlayerInConeThenAlertsAndEngages) {
    Arena a;
    FakePlayer& player = a.AddPlayer({0, 0, 20});
    // The last argument is the tuning for this spawn alone; its factor of 2 is what the damage
    // check at the end multiplies by.
    Enemy& enemy = EnemyOf(a.AddEnemy(Guard(), {}, {}, {.damage = 2.0f}));
    EXPECT_EQ(enemy.state(), EnemyState::Idle);

    a.t.Frames(1);
    EXPECT_EQ(enemy.state(), EnemyState::Alerted);
    // The reaction time (0.5 s) passes before it opens fire.
    a.t.Frames(20);
    // Still waiting after these frames, and engaging after a further 0.2 s: the two checks close
    // in on the reaction time from both sides.
    EXPECT_EQ(enemy.state(), EnemyState::Alerted);
    EXPECT_EQ(player.hits, 0);
    a.t.Seconds(0.2);
    EXPECT_EQ(enemy.state(), EnemyState::Engaging);

    a.t.Seconds(20);
    // Without a hit the damage check below would compare 0 with 0 and prove nothing.
    ASSERT_GT(player.hits, 0);
    // Per-level tuning scales the template's damage.
    EXPECT_FLOAT_EQ(player.damage, static_cast<float>(player.hits) * Guard().baseDamage * 2.0f);
}

TEST(EnemyState, StaysUnawareWhenThePlayerCannotBeSeen) {
    struct Case {
        const char* what;
        Vec3 player;
        bool wall;
    };
    // Each row spoils one condition of sight. The player at {20, 0, -1} is about 93 degrees off
    // the enemy's +Z facing, just past square to its side.
    const Case cases[] = {
        {"behind a wall", {0, 0, 20}, true},
        {"behind its back", {0, 0, -20}, false},
        {"beside it, outside the cone", {20, 0, -1}, false},
        {"beyond its view distance", {0, 0, 80}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arena a;
        a.AddPlayer(c.player);
        // The wall spans heights 0 to 3 m and x from -3 to 3, so it covers the straight line
        // between the two.
        if (c.wall) a.AddWall({0, 1.5f, 10}, {6, 3, 0.5f});
        Enemy& enemy = EnemyOf(a.AddEnemy(Guard()));
        // Much longer than the guard's 0.5 s reaction time, so an enemy that had noticed would no
        // longer be idle.
        a.t.Seconds(3);
        EXPECT_EQ(enemy.state(), EnemyState::Idle);
    }
}

TEST(EnemyState, ShotLandingCloseOrAHitAlertsAndTurnsToThePlayer) {
    Arena a;
    a.AddPlayer({0, 0, -20});  // behind both enemies
    // The three stand 30 m apart. The shot at {2, 1, 1} lands about 2.4 m from this one and 28 m
    // from farShot, which serves as the control.
    GameObject& nearShot = a.AddEnemy(Guard(), {0, 0, 0});
    GameObject& farShot = a.AddEnemy(Guard(), {30, 0, 0});
    GameObject& hit = a.AddEnemy(Guard(), {-30, 0, 0});
    a.t.Frames(1);

    NotifyShotNear({2, 1, 1});
    BodyOf(hit).ApplyDamage(10.0f, "LeftLeg", 30.0f, kKillByPlayer);
    // No frame runs before these checks: both the noise and the damage change the state during the
    // call.
    EXPECT_EQ(EnemyOf(nearShot).state(), EnemyState::Alerted);
    EXPECT_EQ(EnemyOf(farShot).state(), EnemyState::Idle);
    EXPECT_EQ(EnemyOf(hit).state(), EnemyState::Alerted);
    EXPECT_FLOAT_EQ(EnemyOf(hit).health(), Guard().health - 10.0f);

    // Turned round, the alerted ones see the player and engage.
    a.t.Seconds(3);
    // They began facing +Z, so a forward z near -1 means a full turn towards the player.
    EXPECT_LT(nearShot.transform().forward().z, -0.99f);
    EXPECT_EQ(EnemyOf(nearShot).state(), EnemyState::Engaging);
    EXPECT_EQ(EnemyOf(hit).state(), EnemyState::Engaging);
    EXPECT_EQ(EnemyOf(farShot).state(), EnemyState::Idle);
}

TEST(EnemyState, PatrolsNearItsSpawnPointUntilAlerted) {
    Arena a;
    // Uses the rifleman as it is, since Guard sets the patrol radius to 0. No player is added, so
    // nothing alerts it.
    EnemyProfile profile = RiflemanProfile();
    GameObject& enemy = a.AddEnemy(profile, {5, 0, 5});
    a.t.Frames(1);
    EXPECT_EQ(EnemyOf(enemy).state(), EnemyState::Patrolling);
    float farthest = 0.0f;
    bool moved = false;
    // The distance is taken every frame, so a stray beyond the radius is caught even if the enemy
    // has come back by the end.
    for (int i = 0; i < 60 * 30; ++i) {
        a.t.Frames(1);
        const float d = Distance(enemy.transform().position(), {5, 0, 5});
        farthest = std::max(farthest, d);
        moved = moved || d > 0.5f;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(farthest, profile.patrolRadius + 0.01f);
}

}  // namespace
}  // namespace tw::npc::test
