/*
 * Checks the guns: which one is held, when a shot may go off, what it strikes, and how reloading,
 * the scope and automatic fire behave. Most tests aim first, call Fire, and then run frames to let
 * the fire interval or a reload pass. Results are read from the returned shot, from the gun's
 * bulletsLeft and ammo, and from the enemy's hit list. The fixture's rifle in slot 2 needs 0.2 s,
 * or 12 frames, between shots, and many of the frame counts follow from that.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace playertest {
namespace {

class WeaponTest : public PlayerFixture {
protected:
    void SetUp() override {
        Build();
        engine.RunFrames(1);
    }
};

// Its own engine, not the fixture's: one engine runs at a time.
TEST(WeaponStart, StartHoldsTheFirstWeaponAndRestoresTheTimeScale) {
    // Outlives the engine below, which is given its address.
    tw::MemoryPrefs p;
    tw::Engine e({.prefs = &p, .seed = 1});
    // Frozen before the scene loads, so the later value of 1 can only come from the kit's start.
    e.SetTimeScale(0);
    e.RegisterScene("S", [](tw::Engine& en) {
        auto& root = tw::BuildPlayer(en, KitSlots());
        auto& w = root.Child("FPS Weapons").Get<tw::WeaponManager>();
        w.weapon(3).owned = true;
        w.weapon(5).owned = true;
        // Slot 3 is owned too, so holding 5 shows that this index decides and not the lowest owned
        // slot. It is set while the scene is built, before the first frame reads it.
        w.firstWeaponIndex = 5;
    });
    e.LoadSceneNow("S");
    e.RunFrames(1);
    EXPECT_EQ(e.timeScale(), 1.0f);
    EXPECT_EQ(e.Find("FPS Weapons")->Get<tw::WeaponManager>().currentWeaponIndex(), 5);
    EXPECT_FLOAT_EQ(e.Find("FPS Player")->Get<tw::FpsPlayer>().hitPoints(), 100.0f);
}

TEST_F(WeaponTest, HeadShotDealsTheMultipleOfBodyDamage) {
    AimAt(*enemy, "NeckHead");
    auto shot = weapons().Fire();
    ASSERT_TRUE(shot.hit);
    engine.RunFrames(30);  // past the fire interval and the bloom
    AimAt(*enemy, "Spine");
    ASSERT_TRUE(weapons().Fire().hit);

    ASSERT_EQ(target().hits.size(), 2u);
    EXPECT_EQ(target().hits[0].hitBox, "NeckHead");
    // Four times the rifle's 20. The 80 here and the 20 of the body shot use up the enemy's 100
    // health exactly.
    EXPECT_FLOAT_EQ(target().hits[0].amount, 80.0f);
    EXPECT_EQ(target().hits[0].killBy, "Player");
    EXPECT_NEAR(target().hits[0].distance, 20.0f, 0.5f);
    EXPECT_EQ(target().hits[1].hitBox, "Spine");
    EXPECT_FLOAT_EQ(target().hits[1].amount, 20.0f);
    EXPECT_TRUE(fps().hitMarkerShowing());
}

TEST_F(WeaponTest, LevelGeometryBlocksTheShot) {
    auto& wall = engine.CreateObject("Wall");
    wall.transform().localPosition = {0, 1, 10};
    Box(wall, {5, 4, 0.5f}, tw::Layer::Level);
    AimAt(*enemy, "NeckHead");
    auto shot = weapons().Fire();
    EXPECT_TRUE(shot.fired);
    // Here hit means that something took damage; the object that stopped the bullet is reported
    // either way.
    EXPECT_FALSE(shot.hit);
    ASSERT_NE(shot.object, nullptr);
    EXPECT_EQ(shot.object->name(), "Wall");
    EXPECT_TRUE(target().hits.empty());
    EXPECT_EQ(tw::LastShotNoise().count, 1u);
    // The wall is 0.5 m deep and centred at z = 10, so its front face is at 9.75.
    EXPECT_NEAR(tw::LastShotNoise().impact.z, 9.75f, 0.01f);
}

TEST_F(WeaponTest, FireRateLimitsShots) {
    auto& gun = weapons().currentWeapon();  // 5 shots/s, magazine 10
    AimAt(*enemy, "Spine");
    EXPECT_TRUE(weapons().Fire().fired);
    EXPECT_FALSE(weapons().Fire().fired);  // same instant
    engine.RunFrames(6);                   // 0.1 s: still too soon
    EXPECT_FALSE(weapons().Fire().fired);
    engine.RunFrames(6);
    EXPECT_TRUE(weapons().Fire().fired);
    // Only two of the four calls fired, and a refused call costs no round.
    EXPECT_EQ(gun.bulletsLeft, 8);

    engine.RunFrames(12);
    // Five shots take the magazine from 8 to 3. The 90 frames last 1.5 s, longer than the hold, so
    // a shot fired after it ended would show in the count.
    weapons().HoldFire(0.9f);  // shots at 0, 0.2 ... 0.8 s
    engine.RunFrames(90);
    EXPECT_EQ(gun.bulletsLeft, 3);
}

TEST_F(WeaponTest, EmptyMagazineReloadsFromReserveInReloadTime) {
    auto& gun = weapons().currentWeapon();  // magazine 10, reserve 30, reload 1.5 s
    EXPECT_FALSE(weapons().Reload());        // already full
    AimAt(*enemy, "Spine");
    // The 12 frames after the last round already belong to the reload. That is 0.2 s, then 1.2 s
    // after the next 60 frames, and 1.7 s after 30 more, past the 1.5 s it takes.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(weapons().Fire().fired) << i;
        engine.RunFrames(12);
    }
    EXPECT_EQ(gun.bulletsLeft, 0);
    EXPECT_TRUE(weapons().reloading());  // started by the last round
    EXPECT_FALSE(weapons().Fire().fired);
    engine.RunFrames(60);  // 1.2 s of the reload, counting the waits above
    EXPECT_TRUE(weapons().reloading());
    engine.RunFrames(30);
    EXPECT_FALSE(weapons().reloading());
    EXPECT_EQ(gun.bulletsLeft, 10);
    EXPECT_EQ(gun.ammo, 20);

    // With no reserve, a magazine that is one round short can't be topped up and stays at 9.
    gun.ammo = 0;
    weapons().Fire();
    EXPECT_FALSE(weapons().Reload());
    EXPECT_EQ(gun.bulletsLeft, 9);
}

TEST_F(WeaponTest, SelectOnlyOwnedSlotsAndIndexesAreChecked) {
    EXPECT_FALSE(weapons().SelectWeapon(4));
    EXPECT_EQ(weapons().currentWeaponIndex(), 2);
    Arm(4, 5);
    EXPECT_TRUE(weapons().SelectWeapon(4));
    EXPECT_EQ(weapons().currentWeaponIndex(), 4);
    // The list has 11 slots, so 0 to 10 are valid. An index outside it throws, while a valid slot
    // that isn't owned just returns false.
    EXPECT_THROW(weapons().SelectWeapon(11), std::out_of_range);
    EXPECT_THROW(weapons().AddAmmoToWeapon(-1, 5), std::out_of_range);
    weapons().AddAmmoToCurrentWeapon(300);
    // Slot 10 isn't owned here: ammo can be added to a gun the player doesn't have yet.
    weapons().AddAmmoToWeapon(10, 5);
    EXPECT_EQ(weapons().weapon(4).ammo, 305);
    EXPECT_EQ(weapons().weapon(10).ammo, 5);
}

TEST_F(WeaponTest, ScopeZoomsAndTightensTheSpread) {
    Arm(3, 20);
    ASSERT_TRUE(weapons().SelectWeapon(3));
    // Measured with the same gun before scoping, so the comparison leaves out differences between
    // weapons.
    float hip = weapons().currentSpread();
    weapons().SetScoped(true);
    EXPECT_LT(weapons().currentSpread(), hip);
    EXPECT_FLOAT_EQ(look().camera().fieldOfView, 15.0f);
    weapons().SelectWeapon(2);  // a rifle without magnification comes up to its own sights
    weapons().SetScoped(true);
    EXPECT_TRUE(weapons().scoped());
    EXPECT_FALSE(weapons().throughScope());
    EXPECT_FLOAT_EQ(look().camera().fieldOfView, 60.0f);
}

TEST_F(WeaponTest, AutoFireShootsOnlyWhileTheCrosshairRestsOnAnEnemy) {
    auto& gun = weapons().currentWeapon();
    fps().autoFire = true;
    // Level with the enemy but 5 m to the side, while its widest box reaches only 0.25 m from the
    // centre.
    look().AimAt({5, 1, 20});  // beside the enemy
    engine.RunFrames(30);
    EXPECT_EQ(gun.bulletsLeft, 10);
    AimAt(*enemy, "NeckHead");
    engine.RunFrames(30);
    EXPECT_LT(gun.bulletsLeft, 10);
    EXPECT_FALSE(target().hits.empty());
    // A dead enemy is no longer a target.
    int left = gun.bulletsLeft;
    // Two head shots of 80 would already be enough to kill; setting zero makes the enemy dead
    // however many landed.
    target().health = 0;
    engine.RunFrames(30);
    EXPECT_EQ(gun.bulletsLeft, left);
}

// The shot is refused before a round is spent, so the magazine stays at 10.
TEST_F(WeaponTest, NoShotsWhileTheLevelIsFrozen) {
    AimAt(*enemy, "Spine");
    engine.SetTimeScale(0);
    EXPECT_FALSE(weapons().Fire().fired);
    EXPECT_EQ(weapons().currentWeapon().bulletsLeft, 10);
}

}  // namespace
}  // namespace playertest
