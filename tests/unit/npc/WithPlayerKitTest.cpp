// Enemies against the real player kit: its shots and blasts kill and are
// reported, its misses are heard, and enemy fire hurts its character.
#include <gtest/gtest.h>

#include "NpcTestScene.h"
#include "platform/PlayerKit.h"

namespace tw::npc::test {
namespace {

// Eleven slots: rifles in 0 to 9, then slot 3 replaced by the sniper rifle these tests fire, and
// the grenade in 10. Fields are filled by position, so their order must match WeaponStats.
std::vector<WeaponStats> Slots() {
    std::vector<WeaponStats> slots(11);
    for (int i = 0; i < 10; ++i) {
        slots[static_cast<std::size_t>(i)] = {"Gun" + std::to_string(i), WeaponKind::Rifle, 20, 5, 10, 1.5f, 200};
    }
    slots[3] = {"Scout", WeaponKind::Sniper, 60, 1, 5, 2.0f, 400, 4.0f};
    slots[10] = {"Grenade", WeaponKind::Grenade, 100, 1, 1, 0, 15, 1, 2.0f, 5.0f};
    return slots;
}

struct Duel : Arena {
    // The player at the origin; one guard 30 m ahead, facing it or not.
    explicit Duel(bool enemyFacesPlayer) {
        auto& ground = t.engine.CreateObject("Ground").AddComponent<BoxCollider>();
        // Centred half a metre down and 1 m thick, so its top is at height 0.
        ground.transform().localPosition = {0, -0.5f, 0};
        ground.size = {200, 1, 200};
        ground.layer = Layer::Level;
        player = &BuildPlayer(t.engine, Slots());
        player->transform().localPosition = {0, 0.9f, 0};
        auto& weapons = player->Child("FPS Weapons").Get<WeaponManager>();
        // Ownership, ammunition and the first weapon are set before the constructor runs its first
        // frame, so the player starts with slot 3 in hand.
        weapons.weapon(3).owned = true;
        weapons.weapon(3).ammo = 20;
        weapons.firstWeaponIndex = 3;
        // The guard faces +Z unturned, which is away from the player; the half turn makes it look
        // back at the origin.
        enemy = &AddEnemy(Guard(), {0, 0, 30}, enemyFacesPlayer ? Quat::Euler(0, 180) : Quat{});
        t.Frames(1);
    }
    // Aims first, as the shot follows the view. The target may be a hit box or a spot on the
    // ground.
    ShotResult FireAt(const Vec3& point) {
        player->Child("FPS Camera").Get<PlayerLook>().AimAt(point);
        return player->Child("FPS Weapons").Get<WeaponManager>().Fire();
    }
    // Both objects belong to the engine in Arena; these only point at them.
    GameObject* player = nullptr;
    GameObject* enemy = nullptr;
};

TEST(WithPlayerKit, HeadShotKillsAndIsReportedOnce) {
    Duel d(true);
    const Vec3 head = *HitBoxPoint(0, kHeadHitBox);
    ASSERT_TRUE(d.FireAt(head).hit);
    ASSERT_EQ(d.level().reports.size(), 1u);
    const Report& r = d.level().reports[0];
    EXPECT_EQ(r.hitBody, "NeckHead");
    EXPECT_EQ(r.killBy, "Player");
    EXPECT_NEAR(r.distance, 30.0f, 0.1f);  // from the weapon to the enemy
    EXPECT_TRUE(BodyOf(*d.enemy).isDead());

    // Firing too soon could miss simply because the weapon was not ready. After the wait, no hit
    // means the dead guard's boxes are out of play.
    d.t.Seconds(2);  // past the fire interval
    EXPECT_FALSE(d.FireAt(head).hit);
    EXPECT_EQ(d.level().reports.size(), 1u);
}

TEST(WithPlayerKit, GrenadeBlastReportsExplosion) {
    Duel d(false);
    Grenade::Explode({1, 0.2f, 30}, 300.0f, 5.0f);
    // One report, although the figure carries six hit boxes that a blast could touch.
    ASSERT_EQ(d.level().reports.size(), 1u);
    EXPECT_EQ(d.level().reports[0].hitBody, "Explosion");
    EXPECT_EQ(d.level().reports[0].distance, 0.0f);
    EXPECT_EQ(d.level().reports[0].killBy, "");
}

TEST(WithPlayerKit, MissLandingCloseIsHeard) {
    Duel d(false);
    // Strikes the ground about 2.8 m from the guard. The guard looks the other way, so only the
    // noise can alert it.
    const ShotResult shot = d.FireAt({2, 0, 28});
    ASSERT_FALSE(shot.hit);
    d.t.Frames(1);
    EXPECT_EQ(EnemyOf(*d.enemy).state(), EnemyState::Alerted);
}

TEST(WithPlayerKit, EnemyFireHurtsThePlayer) {
    Duel d(true);
    auto& fps = d.player->Child("FPS Player").Get<FpsPlayer>();
    // Time enough for the guard, which faces the player, to notice, react and fire repeatedly.
    d.t.Seconds(10);
    EXPECT_EQ(EnemyOf(*d.enemy).state(), EnemyState::Engaging);
    EXPECT_LT(fps.hitPoints(), 100.0f);
}

}  // namespace
}  // namespace tw::npc::test
