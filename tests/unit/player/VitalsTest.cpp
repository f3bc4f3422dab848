/*
 * Checks what happens to the character's body: healing, damage, death and the level's answer to
 * it, grenades, movement and look input. Most tests act through FpsPlayer or WeaponManager, run
 * frames where time matters, and then read the state back. Death is judged by the counters in the
 * fake level, so a test that wants a video or a throwing level sets that flag before dealing the
 * damage. Frame counts stand for time at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/Log.h"

namespace playertest {
namespace {

class VitalsTest : public PlayerFixture {
protected:
    void SetUp() override {
        Build();
        engine.RunFrames(1);
    }
    void Damage(float amount) { fps().ApplyDamage(amount, "Spine", 10, "Enemy"); }
};

// Each case sets its own starting points, so the order of the rows doesn't matter. The rows around
// the limits matter most: healing must neither cut 150 down to 100 nor lift a character with less
// than 1 point.
TEST_F(VitalsTest, HealIsCappedAndNeverRevivesOrLowers) {
    struct Case {
        float before, amount, after;
    };
    const Case cases[] = {
        {40, 30, 70},     // plain heal
        {80, 100, 100},   // capped at the maximum
        {150, 100, 150},  // above the maximum after a save: kept, not cut
        {0.5f, 100, 0.5f},  // below 1 hit point: not healed
        {0, 100, 0},
        {50, -20, 50},    // a negative heal is no damage
    };
    for (const auto& c : cases) {
        fps().SetHitPoints(c.before);
        fps().HealPlayer(c.amount, false);
        EXPECT_FLOAT_EQ(fps().hitPoints(), c.after) << c.before << " + " << c.amount;
    }
}

TEST_F(VitalsTest, DamageFlashesPainAndStopsAtZero) {
    Damage(30);
    EXPECT_FLOAT_EQ(fps().hitPoints(), 70);
    EXPECT_TRUE(fps().painFlash().activeSelf());
    EXPECT_FLOAT_EQ(fps().painFlashAmount(), 1.0f);
    engine.RunFrames(60);
    EXPECT_FALSE(fps().painFlash().activeSelf());
    // Far more than the 70 points left, so the result shows the floor at zero.
    Damage(500);
    EXPECT_FLOAT_EQ(fps().hitPoints(), 0);
    EXPECT_TRUE(fps().isDead());
}

TEST_F(VitalsTest, DeathFailsTheLevelWithoutAVideo) {
    Damage(100);
    EXPECT_EQ(level->failed, 1);
    EXPECT_EQ(level->offers, 0);
    Damage(10);  // the dead are not hurt again
    EXPECT_EQ(level->failed, 1);
}

// The video stays available throughout, so the second death fails the level only because the one
// offer has been used. The flag reads false after the offer and true again after the failure.
TEST_F(VitalsTest, FirstDeathWithAVideoOffersTheSaveAndTheNextFails) {
    level->videoAvailable = true;
    Damage(100);
    EXPECT_EQ(level->offers, 1);
    EXPECT_EQ(level->failed, 0);
    EXPECT_FALSE(fps().saveOfferFlag);

    fps().SetHitPoints(150);  // the granted save
    EXPECT_FALSE(fps().isDead());
    Damage(150);
    EXPECT_EQ(level->offers, 1);
    EXPECT_EQ(level->failed, 1);
    EXPECT_TRUE(fps().saveOfferFlag);
}

TEST_F(VitalsTest, AFailingLevelFaildIsLoggedNotThrown) {
    level->failThrows = true;
    tw::LogCapture log;
    // The level's exception has to be caught on the way out of the death handling, and its text
    // must reach the log.
    EXPECT_NO_THROW(Damage(100));
    EXPECT_EQ(level->failed, 1);
    EXPECT_TRUE(log.Contains("no fail screen"));
}

class NoControllerTest : public PlayerFixture {
protected:
    void SetUp() override {
        // Must come before Build, which reads the flag while making the scene. The level pointer
        // stays null in these tests.
        withLevel = false;
        Build();
        engine.RunFrames(1);
    }
};

TEST_F(NoControllerTest, DeathMakesNoCall) {
    tw::LogCapture log;
    fps().ApplyDamage(100, "Spine", 1, "Enemy");
    EXPECT_TRUE(fps().isDead());
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 0);
}

TEST_F(VitalsTest, GrenadeDamageFallsWithDistanceAndIsReportedAsExplosion) {
    auto& nearEnemy = AddEnemy("Near", 0);
    // AddEnemy places enemies only along z, so x is set by hand. At x = 30 the blast is well away
    // from the player and the fixture's own enemy.
    nearEnemy.transform().localPosition = {30, 0, 0};
    auto& farEnemy = AddEnemy("Far", 0);
    farEnemy.transform().localPosition = {30, 0, 4};
    engine.RunFrames(1);
    // 100 damage, 5 m radius, at the near enemy's spine: its boxes contain the centre.
    tw::Grenade::Explode({30, 1.1f, 0}, 100, 5);
    auto& nearHits = nearEnemy.Get<FakeEnemy>().hits;
    auto& farHits = farEnemy.Get<FakeEnemy>().hits;
    ASSERT_EQ(nearHits.size(), 1u);  // once, though both its boxes were touched
    EXPECT_FLOAT_EQ(nearHits[0].amount, 100);
    EXPECT_EQ(nearHits[0].killBy, "Explosion");
    EXPECT_EQ(nearHits[0].hitBox, "Explosion");
    ASSERT_EQ(farHits.size(), 1u);
    // The far spine box is 0.3 m deep and centred at z = 4, so its near face is at 3.85. Damage
    // falls in a straight line with distance: 100 * (1 - 0.77) = 23.
    EXPECT_NEAR(farHits[0].amount, 100 * (1 - 3.85f / 5), 0.5f);  // nearest face 3.85 m away
    EXPECT_TRUE(target().hits.empty());  // 20 m away
    EXPECT_FLOAT_EQ(fps().hitPoints(), 100);
}

TEST_F(VitalsTest, ThrownGrenadeUsesAGrenadeAndBlowsUpAfterItsFuse) {
    Arm(10, 2);
    auto& grenades = weapons().weapon(10);
    look().AimAt({0, 0, 8});
    ASSERT_TRUE(weapons().ThrowGrenade());
    EXPECT_EQ(grenades.ammo, 1);
    EXPECT_FALSE(weapons().ThrowGrenade());  // one throw a second
    engine.RunFrames(60);
    ASSERT_NE(engine.Find("Grenade"), nullptr);
    float y = engine.Find("Grenade")->transform().position().y;
    EXPECT_NEAR(y, 0.05f, 0.05f);  // resting on the ground
    // With the 60 frames above this makes 125, about 2.08 s, just past the 2 s fuse.
    engine.RunFrames(65);
    EXPECT_EQ(engine.Find("Grenade"), nullptr);
    EXPECT_EQ(tw::LastShotNoise().count, 1u);
    grenades.ammo = 0;
    // The one-second wait is long over by now, so only the empty count can refuse this throw.
    EXPECT_FALSE(weapons().ThrowGrenade());
}

TEST_F(VitalsTest, MovementFollowsGravityAndConstraintsTheGameSets) {
    auto& body = fps().body();
    EXPECT_FALSE(body.useGravity);  // off until the level turns it on
    player->Child("FPS Player").transform().localPosition = {0, 3, 0};
    engine.RunFrames(30);
    // The parent stands at 0.9 and the child is 3 above it. Without gravity the height is
    // unchanged after half a second.
    EXPECT_FLOAT_EQ(fps().transform().position().y, 3.9f);

    body.useGravity = true;
    engine.RunFrames(120);
    EXPECT_NEAR(fps().transform().position().y, 0.9f, 0.02f);

    look().SetAngles(0, 90);  // facing +X
    fps().SetMoveInput(0, 1);
    engine.RunFrames(60);
    EXPECT_NEAR(fps().transform().position().x, 4.0f, 0.1f);
    EXPECT_NEAR(look().transform().position().x, fps().transform().position().x, 1e-4);

    // The forward input set above is still on, so the character stands still because of the
    // constraint and not for lack of input.
    body.constraints = tw::RigidbodyConstraints::FreezePosition;  // sniper pose
    tw::Vec3 before = fps().transform().position();
    engine.RunFrames(60);
    EXPECT_EQ(fps().transform().position(), before);
}

// Degrees turned are input * sensitivity / 10: 10 at sensitivity 5 gives 5, and 10 at sensitivity
// 10 adds 10 more, making 15. Vertical input changes sign, so -4 raises pitch by 4.
TEST_F(VitalsTest, LookSensitivityScalesInput) {
    look().SetAngles(0, 0);
    look().sensitivity = 5;
    look().AddLookInput(10, 0);
    EXPECT_FLOAT_EQ(look().yaw(), 5);
    look().sensitivity = 10;
    look().AddLookInput(10, -4);
    EXPECT_FLOAT_EQ(look().yaw(), 15);
    EXPECT_FLOAT_EQ(look().pitch(), 4);
}

}  // namespace
}  // namespace playertest
