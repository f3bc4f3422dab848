// Level set-up on the real level scene: the selection, the level object,
// the weapons the player is handed, the enemies and the controls.
#include "LevelFixture.h"

namespace leveltest {
namespace {

using LevelSetUp = LevelFixture;

// With no stored selection the level falls back to story 0 and level index 0. levelToPlay counts
// from one, so index 0 plays as 0 + 1 = 1.
TEST_F(LevelSetUp, NoStoredSelectionPlaysTheFirstLevelOfTheFirstStory) {
    EnterLevel();
    EXPECT_EQ(Gc().lastStory(), 0);
    EXPECT_EQ(Gc().lastLevel(), 0);
    EXPECT_EQ(Gc().levelToPlay(), 1);
    tw::GameObject& all = Only("AllLevels");
    // The child number equals levelToPlay, not the level index, so child 1 is the one left active
    // and child 0 has to be inactive too.
    for (int i = 0; i < all.childCount(); ++i) EXPECT_EQ(all.GetChild(i).activeSelf(), i == 1) << "child " << i;
    EXPECT_NEAR(Gc().levelTime, Record(0, 0).timeToCompleteLevel, 0.05f);  // one frame has run
    EXPECT_EQ(GetInt("LevelKillShot"), 0);
    EXPECT_EQ(GetInt("MiniMapSize"), 1);
}

TEST_F(LevelSetUp, TheFirstLevelSpawnsOnlyTheFirstTemplateAtEveryCampaignPoint) {
    Select(0, 0);
    EnterLevel();
    const int points = LevelObject(1).Child("LevelEnemy").childCount();
    // Without a spawn point the enemy loop below would have nothing to check and would pass on an
    // empty level.
    ASSERT_GT(points, 0);
    auto enemies = tw::npc::ListEnemies();
    ASSERT_EQ(static_cast<int>(enemies.size()), points);
    for (const auto& e : enemies) EXPECT_EQ(e.templateName, "Rifleman") << "enemy " << e.index;
    EXPECT_EQ(Gc().totalEnemy(), points);
    EXPECT_EQ(Gc().totalEnemyCount(), points);
}

// The first run stores no secondary weapon (-1): only the primary is armed
// and counted.
TEST_F(LevelSetUp, BulletsCountThePrimaryAloneWithoutASecondary) {
    struct Case {
        int secondary;
        bool secondaryOwned;
    };
    // Slot 4 is looked up in both runs: with -1 stored it must be unowned, and with 4 stored it
    // must be armed with the record's SecondaryWeaponAmo.
    for (Case c : {Case{-1, false}, Case{4, true}}) {
        SCOPED_TRACE(c.secondary);
        SetInt("RFPSPrimaryWeapon", 2);
        SetInt("RFPSSecondaryWeapon", c.secondary);
        Select(0, 0);
        EnterLevel();
        const tw::WeaponSlot& primary = Weapons().weapon(2);
        const tw::WeaponSlot& secondary = Weapons().weapon(4);
        EXPECT_TRUE(primary.owned);
        EXPECT_EQ(primary.ammo, Record(0, 0).PrimaryWeaponAmo);
        EXPECT_EQ(secondary.owned, c.secondaryOwned);
        // Each armed weapon adds both ammo and bulletsLeft to the starting count. An unowned slot
        // 4 adds nothing, whatever its own fields hold.
        float expected = static_cast<float>(primary.ammo + primary.bulletsLeft);
        if (c.secondaryOwned) {
            EXPECT_EQ(secondary.ammo, Record(0, 0).SecondaryWeaponAmo);
            expected += static_cast<float>(secondary.ammo + secondary.bulletsLeft);
        }
        EXPECT_FLOAT_EQ(Gc().startingBullets(), expected);
        EXPECT_EQ(Weapons().currentWeaponIndex(), 2);
    }
}

// Story 0's third level carries no grenades; its first carries three.
TEST_F(LevelSetUp, DailyGrenadesJoinOnlyALevelThatHasGrenades) {
    // These two checks pin the shipped data the cases rest on. If the content changes, the test
    // stops here and not at a misleading grenade count.
    ASSERT_EQ(Record(0, 2).GrenadeAmo, 0);
    ASSERT_GT(Record(0, 0).GrenadeAmo, 0);
    SetInt("DailyRewardGrenade", 4);
    struct Case {
        int level;
        bool owned;
        int grenades;
    };
    // Level index 2 has no grenades, so the stored 4 are left out and the slot stays unowned.
    // Level index 0 gives 3 + 4 = 7.
    for (Case c : {Case{2, false, 0}, Case{0, true, Record(0, 0).GrenadeAmo + 4}}) {
        SCOPED_TRACE(c.level);
        Select(0, c.level);
        EnterLevel();
        const tw::WeaponSlot& grenade = Weapons().weapon(tw::kGrenadeSlot);
        EXPECT_EQ(grenade.owned, c.owned);
        EXPECT_EQ(grenade.ammo, c.grenades);
        // Entering a level does not use up the stored reward. The second case relies on this,
        // because the 4 is stored once before the loop.
        EXPECT_EQ(GetInt("DailyRewardGrenade"), 4);
    }
}

TEST_F(LevelSetUp, LookSensitivityIsTheStoredValueTimesTen) {
    // For example, a stored 0.25 becomes 2.5. The value is stored before each EnterLevel, since
    // set-up is what applies it.
    for (float stored : {0.5f, 0.25f, 1.0f}) {
        SetFloat("AIMSensitivity", stored);
        EnterLevel();
        EXPECT_FLOAT_EQ(PlayerPart(tw::kFpsCamera).Get<tw::PlayerLook>().sensitivity, stored * 10) << stored;
    }
}

TEST_F(LevelSetUp, CampaignAutoFireHidesBothFireButtonsAndArmsTheSwitch) {
    // The off case runs second, so it also shows that both fire buttons are back after a level
    // that hid them.
    for (int autoFire : {1, 0}) {
        SCOPED_TRACE(autoFire);
        SetInt("AutoFire", autoFire);
        EnterLevel();
        EXPECT_EQ(Character().autoFire, autoFire != 0);
        EXPECT_EQ(Active("fireButton01"), autoFire == 0);
        EXPECT_EQ(Active("fireButton02"), autoFire == 0);
        EXPECT_EQ(Only("autoFireButton").Child("Switch").Get<tw::ui::Toggle>().interactable, autoFire != 0);
        // Gravity on and a far plane of 100 hold with auto-fire on or off. Sniper mode expects no
        // gravity and a far plane of 300.
        EXPECT_TRUE(Character().body().useGravity);
        EXPECT_FLOAT_EQ(PlayerPart(tw::kFpsCamera).Get<tw::Camera>().farClipPlane, 100);
    }
}

// The switch flips the in-level setting only.
TEST_F(LevelSetUp, TheAutoFireSwitchFlipsTheInLevelSettingAndTheButtons) {
    SetInt("AutoFire", 0);
    SetInt("AutoFireOnOff", 0);
    EnterLevel();
    // The press goes to autoFireButton itself and not to its Switch child, which is not
    // interactable while AutoFire is 0.
    ASSERT_TRUE(Press(Only("autoFireButton")));
    EXPECT_EQ(GetInt("AutoFire"), 1);
    EXPECT_TRUE(Character().autoFire);
    EXPECT_FALSE(Active("fireButton01"));
    // The second press takes AutoFire from 1 back to 0, so the fire buttons return in the same
    // level without a reload.
    ASSERT_TRUE(Press(Only("autoFireButton")));
    EXPECT_EQ(GetInt("AutoFire"), 0);
    EXPECT_FALSE(Character().autoFire);
    EXPECT_TRUE(Active("fireButton02"));
    EXPECT_EQ(GetInt("AutoFireOnOff"), 0);
}

}  // namespace
}  // namespace leveltest
