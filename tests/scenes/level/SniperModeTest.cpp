// Sniper mode on the real level scene: sniper rifles only, a fixed pose,
// its own spawn points and its own progress keys.
#include <algorithm>
#include <cmath>

#include "LevelFixture.h"

namespace leveltest {
namespace {

// Every test starts inside story 0's first level in sniper mode. The values are stored before
// EnterLevel because set-up reads them there. AutoFire and the secondary weapon 4 would count in a
// campaign level, but the arming test expects sniper mode to ignore both.
class SniperMode : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        LoadWeaponCatalogue();
        SetInt("SniperMode", 1);
        SetInt("AutoFire", 1);
        SetInt("RFPSSecondaryWeapon", 4);
        SetInt("DailyRewardGrenade", 2);
        Select(0, 0);
        EnterLevel();
    }

    static float Distance(const tw::Vec3& a, const tw::Vec3& b) {
        return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
    }
};

TEST_F(SniperMode, ArmsEveryCatalogueSniperRifleAndNothingElse) {
    // Slots are kept in catalogue order, so front() is the first sniper rifle listed, and that is
    // the weapon expected in hand on entry.
    std::vector<int> sniperSlots;
    for (const auto& w : Shipped().content.weapons) {
        if (w.gunIsSniper) sniperSlots.push_back(w.RFPSWeaponOrderIndex);
    }
    // The minimum keeps the slot loop from passing with no rifle to find, and front() below needs
    // a list that is not empty.
    ASSERT_GE(sniperSlots.size(), 3u);
    tw::WeaponManager& weapons = Weapons();
    for (int slot = 0; slot < weapons.weaponCount(); ++slot) {
        const bool sniper = std::find(sniperSlots.begin(), sniperSlots.end(), slot) != sniperSlots.end();
        EXPECT_EQ(weapons.weapon(slot).owned, sniper) << "slot " << slot;
        if (sniper) {
            EXPECT_EQ(weapons.weapon(slot).ammo, 20) << "slot " << slot;
        }
    }
    EXPECT_EQ(weapons.currentWeaponIndex(), sniperSlots.front());
    EXPECT_FALSE(Character().autoFire);  // whatever AutoFire says
    EXPECT_FLOAT_EQ(PlayerPart(tw::kFpsCamera).Get<tw::Camera>().farClipPlane, 300);
    EXPECT_FALSE(Active("MoveControls"));
}

TEST_F(SniperMode, AccuracyCountsTheRiflesInHandNotThePutAwayGuns) {
    // Summing over the owned slots gives the expected total, so a gun that is still counted after
    // being put away would make startingBullets too high.
    float inHand = 0;
    tw::WeaponManager& weapons = Weapons();
    for (int slot = 0; slot < weapons.weaponCount(); ++slot) {
        const tw::WeaponSlot& w = weapons.weapon(slot);
        if (w.owned) inHand += static_cast<float>(w.ammo + w.bulletsLeft);
    }
    EXPECT_FLOAT_EQ(Gc().startingBullets(), inHand);
    // One shot wasted on top of one per kill is less than perfect.
    Pacify();
    // The count is taken just before the wasted shot, so the check after it isolates the cost of
    // one Fire, which is one bullet.
    const float before = Gc().PlayerBulletsCounts();
    weapons.Fire();
    Seconds(2);
    EXPECT_FLOAT_EQ(Gc().PlayerBulletsCounts(), before - 1);
    // totalEnemy is the campaign count, so the loop fires that many hits and ends the level even
    // though the sniper points hold a different number of enemies. With one shot wasted, n kills
    // take n + 1 shots and accuracy falls below 100.
    for (int i = 0; i < Gc().totalEnemy(); ++i) {
        ASSERT_TRUE(Shoot(i).hit) << "enemy " << i;
        Seconds(1.5);  // a bolt-action rifle's pause
    }
    Seconds(2.1);
    ASSERT_TRUE(Active("gameCompleteScreen"));
    EXPECT_LT(GetFloat("ShotAccuracy"), 100.0f);
}

TEST_F(SniperMode, ThePlayerStaysAtTheSniperPose) {
    tw::Rigidbody& body = Character().body();
    EXPECT_EQ(body.constraints, tw::RigidbodyConstraints::FreezePosition);
    EXPECT_FALSE(body.useGravity);
    // LevelObject takes the one-based number, so 1 is the level that Select(0, 0) chose.
    const tw::Vec3 pose = LevelObject(1).Child("PlayerPositionSniper").transform().position();
    EXPECT_LT(Distance(Only(tw::kPlayerObject).transform().position(), pose), 1e-3f);
    const tw::Vec3 before = PlayerPart(tw::kFpsPlayer).transform().position();
    // A full push on both axes for three seconds must not move the player, because the body's
    // position is frozen.
    Character().SetMoveInput(1, 1);
    Seconds(3);
    EXPECT_LT(Distance(PlayerPart(tw::kFpsPlayer).transform().position(), before), 1e-3f);
}

TEST_F(SniperMode, EnemiesStandAtTheSniperPointsButTheTotalIsTheCampaignCount) {
    tw::GameObject& sniperPoints = LevelObject(1).Child("LevelEnemySniper");
    const int campaignCount = LevelObject(1).Child("LevelEnemy").childCount();
    ASSERT_NE(sniperPoints.childCount(), campaignCount);  // the case worth testing
    ASSERT_EQ(EnemyCount(), sniperPoints.childCount());
    // Enemy i is matched with sniper point i, so spawning has to keep the order of the children.
    // Half a unit of slack is allowed around each point.
    for (int i = 0; i < EnemyCount(); ++i) {
        EXPECT_LT(Distance(tw::npc::EnemyObject(i)->transform().position(),
                           sniperPoints.GetChild(i).transform().position()),
                  0.5f)
            << "enemy " << i;
    }
    // The total comes from the LevelEnemy children even though the spawned enemies come from
    // LevelEnemySniper. Before any kill, both halves of the read-out show that campaign count.
    EXPECT_EQ(Gc().totalEnemy(), campaignCount);
    EXPECT_EQ(Text("TotalEnemyCountText"), std::to_string(campaignCount) + " / " + std::to_string(campaignCount));
}

TEST_F(SniperMode, CompletionStoresSniperKeysAndNextLevelPlaysTheLevelItShows) {
    Pacify();
    KillAll();  // the campaign count, one short of the enemies spawned
    Seconds(2.1);
    ASSERT_TRUE(Active("gameCompleteScreen"));
    // The completed value counts from one while the stars key ends in the level index, so
    // finishing index 0 stores 1 under the first and the stars under a key ending in 0.
    EXPECT_EQ(GetInt("SM0StoryLevelCompleted"), 1);
    const int stars = GetInt("SM0StoryLevelStars0");
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    // The balance equals this level's stars because nothing was earned before it.
    EXPECT_EQ(GetInt("Star"), stars);
    EXPECT_EQ(GetInt("0StoryLevelCompleted"), -1);  // never written
    EXPECT_EQ(GetInt("0StoryLevelStars0"), -1);

    // The load count is taken before the press, so that FinishLoad can tell the next level's load
    // from the earlier ones.
    const int loads = engine().sceneLoadCount();
    ASSERT_TRUE(Press(Button("gameCompleteScreen", "NextLevel")));
    // NextLevel moves both the sniper and the campaign index to 1, and LevelToPlay becomes 1 + 1 =
    // 2. The reloaded scene must then agree with all three.
    EXPECT_EQ(GetInt("SM0LastLevelIndex"), 1);
    EXPECT_EQ(GetInt("0LastLevelIndex"), 1);
    EXPECT_EQ(GetInt("LevelToPlay"), 2);
    FinishLoad(loads);

    EXPECT_EQ(Gc().levelToPlay(), 2);
    EXPECT_EQ(Gc().lastLevel(), 1);
    EXPECT_TRUE(LevelObject(2).activeSelf());
    EXPECT_NEAR(Gc().levelTime, Record(0, 1).timeToCompleteLevel, 0.1f);
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // the title and " : Kill ", whatever number follows.
    EXPECT_EQ(Text("levelText").rfind(Record(0, 1).levelTitle + " : Kill ", 0), 0u) << Text("levelText");
}

}  // namespace
}  // namespace leveltest
