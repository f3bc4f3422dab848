// A plain target (the training's) takes each hit's damage, once per hit,
// unless the struck object is one of the kit's own damage receivers.
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace playertest {
namespace {

struct Board final : tw::Behaviour<Board>, tw::ShotTarget {
    std::vector<float> hits;
    void ApplyDamage(float damage) override { hits.push_back(damage); }
};

class ShotTargetTest : public PlayerFixture {
protected:
    // The one frame lets the kit start and take up its first weapon, slot 2.
    void SetUp() override {
        Build();
        engine.RunFrames(1);
    }
    tw::GameObject& AddBoard(float z, bool alsoDamageable) {
        auto& o = engine.CreateObject("Board");
        // Two metres to the side, so the board covers x from 1.5 to 2.5 and stays clear of the
        // enemy at x = 0.
        o.transform().localPosition = {2, 1.2f, z};
        Box(o, {1, 1.5f, 0.2f}, tw::Layer::Default);
        o.AddComponent<Board>();
        if (alsoDamageable) o.AddComponent<FakeEnemy>();
        return o;
    }
    // The 30 frames are 0.5 s, longer than the rifle's 0.2 s between shots, so the next call can
    // fire at once. A failed ASSERT here leaves only this helper, not the test that called it.
    void ShootAt(tw::GameObject& o) {
        look().AimAt(o.transform().position());
        ASSERT_TRUE(weapons().Fire().hit);
        engine.RunFrames(30);
    }
};

TEST_F(ShotTargetTest, EachHitPassesThatHitsDamageOnce) {
    tw::GameObject& board = AddBoard(8, false);
    ShootAt(board);
    // Changed between the shots to show that damage is read per shot: 20 first, then 100.
    weapons().currentWeapon().stats.damage = 100;
    ShootAt(board);
    EXPECT_EQ(board.Get<Board>().hits, (std::vector<float>{20.0f, 100.0f}));
}

TEST_F(ShotTargetTest, AKitDamageReceiverOnTheSameObjectTakesTheHitInstead) {
    tw::GameObject& board = AddBoard(8, true);
    ShootAt(board);
    EXPECT_TRUE(board.Get<Board>().hits.empty());
    EXPECT_EQ(board.Get<FakeEnemy>().hits.size(), 1u);
}

// Slots 2, 5 and 10 are owned. From 5 the search passes over the grenade and wraps round to 2.
// With 5 taken away no other gun is left, so the call returns false and slot 2 stays in hand.
TEST_F(ShotTargetTest, NextWeaponCyclesTheOwnedGunsAndSkipsTheGrenade) {
    Arm(5, 10);
    Arm(tw::kGrenadeSlot, 3);
    EXPECT_TRUE(weapons().NextWeapon());
    EXPECT_EQ(weapons().currentWeaponIndex(), 5);
    EXPECT_TRUE(weapons().NextWeapon());
    EXPECT_EQ(weapons().currentWeaponIndex(), 2);
    weapons().weapon(5).owned = false;
    EXPECT_FALSE(weapons().NextWeapon());
    EXPECT_EQ(weapons().currentWeaponIndex(), 2);
}

}  // namespace
}  // namespace playertest
