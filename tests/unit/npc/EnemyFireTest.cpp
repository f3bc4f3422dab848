// How well enemies shoot: worse far away, better the longer the player
// stays in view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NpcTestScene.h"
#include "kits/npc/HitChance.h"
#include "kits/npc/NpcEnemy.h"

namespace tw::npc::test {
namespace {

TEST(HitChance, FallsWithDistanceRisesWithExposureAndStaysInRange) {
    EXPECT_GT(HitChance(0.6f, 10, 40, 3), HitChance(0.6f, 60, 40, 3));
    EXPECT_GT(HitChance(0.6f, 30, 40, 3), HitChance(0.6f, 30, 40, 0));
    EXPECT_FLOAT_EQ(HitChance(0.6f, 30, 40, 3), HitChance(0.6f, 30, 40, 100));  // settled
    EXPECT_FLOAT_EQ(HitChance(0.6f, 40, 40, 3), 0.3f);  // halved at the effective range
    EXPECT_FLOAT_EQ(HitChance(5.0f, 0, 40, 3), 0.95f);  // never a sure hit
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(HitChance(nan, 10, 40, 3), 0.0f);
    EXPECT_EQ(HitChance(0.6f, nan, 40, 3), 0.0f);
    EXPECT_EQ(HitChance(0.6f, 10, 0, 3), HitChance(0.6f, 10, 0.1f, 3));
}

// Hits per shot of one enemy engaging a player `distance` away for a minute.
float HitRate(float distance, std::uint64_t seed) {
    Arena a(seed);
    a.AddPlayer({0, 0, distance});
    EnemyProfile profile = Guard();
    profile.viewDistance = 200.0f;
    profile.fireInterval = 0.5f;
    auto& enemy = a.AddEnemy(profile).Get<NpcEnemy>();
    a.t.Seconds(60);
    EXPECT_GT(enemy.shotsFired(), 150);
    return static_cast<float>(enemy.shotsHit()) / static_cast<float>(enemy.shotsFired());
}

TEST(EnemyFire, AccuracyFallsWithDistance) {
    const float nearRate = HitRate(10.0f, 7);
    const float farRate = HitRate(70.0f, 7);
    // Settled chances are 0.56 and 0.15; a few hundred shots each.
    EXPECT_NEAR(nearRate, HitChance(0.6f, 10.0f, 40.0f, 3.0f), 0.08f);
    EXPECT_NEAR(farRate, HitChance(0.6f, 70.0f, 40.0f, 3.0f), 0.08f);
    EXPECT_GT(nearRate, farRate + 0.25f);
}

TEST(EnemyFire, SameSeedSameFight) { EXPECT_EQ(HitRate(30.0f, 3), HitRate(30.0f, 3)); }

}  // namespace
}  // namespace tw::npc::test
