// The rewarded pack buttons' thresholds, the held grenade's HUD, pause and
// resume, the interstitials of the ways out, and the player's sounds.
#include "LevelFixture.h"
#include "platform/AudioSource.h"

namespace leveltest {
namespace {

// A fixture that enters story 0, level 0 with pacified enemies and then sets the player's supplies
// by hand. Hold writes ammunition, grenades and hit points straight into the running level, and
// the tests read the HUD that results.
class HudButtons : public LevelFixture {
protected:
    void Enter() {
        Select(0, 0);
        EnterLevel();
        Pacify();
    }
    void Hold(int reserve, int magazine, float hp, int grenades) {
        // Call this while a gun is held: the reserve and magazine go to whichever weapon is
        // current, and the grenade count to its own slot. The closing frame lets the HUD take up
        // the new values.
        tw::WeaponSlot& gun = Weapons().currentWeapon();
        gun.ammo = reserve;
        gun.bulletsLeft = magazine;
        Weapons().weapon(tw::kGrenadeSlot).ammo = grenades;
        Character().SetHitPoints(hp);
        Frames(1);
    }
};

TEST_F(HudButtons, PackButtonsShowAtTheirThresholdsOnlyWithAVideo) {
    tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, true);
    Enter();
    struct Case {
        int reserve, magazine;
        float hp;
        int grenades;
        bool ammo, health, grenade;
    };
    // The two cases sit on either side of each limit. With 4 in the magazine, a reserve of 5 shows
    // the ammo button and 6 does not; 30 hit points hide the health button and 29.9 show it; one
    // grenade hides the grenade button and none shows it.
    for (Case c : {Case{5, 4, 30.0f, 1, true, false, false}, Case{6, 4, 29.9f, 0, false, true, true}}) {
        SCOPED_TRACE(c.reserve);
        Hold(c.reserve, c.magazine, c.hp, c.grenades);
        EXPECT_EQ(Active("freeAmmoButton"), c.ammo);
        EXPECT_EQ(Active("freeHealthButton"), c.health);
        EXPECT_EQ(Active("freeGrenadeButton"), c.grenade);
    }
    tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, false);
    // All supplies are low enough to show the buttons, so the missing video alone must keep them
    // hidden.
    Hold(0, 0, 10.0f, 0);
    EXPECT_FALSE(Active("freeAmmoButton"));
    EXPECT_FALSE(Active("freeHealthButton"));
    EXPECT_FALSE(Active("freeGrenadeButton"));
}

// A level that armed no grenades never offers a pack for them.
TEST_F(HudButtons, NoGrenadePackWhileTheGrenadeSlotIsNotOwned) {
    tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, true);
    Enter();
    Weapons().weapon(tw::kGrenadeSlot).owned = false;
    // Zero grenades would show the button if the slot were owned, while full ammunition and health
    // keep the other packs out of it.
    Hold(100, 30, 100.0f, 0);
    EXPECT_FALSE(Active("freeGrenadeButton"));
    // The hidden button cannot be pressed, so its operation is invoked directly. Ok says only that
    // the call was made; the lines after it check that no confirmation opened, time kept running
    // and no grenade was given.
    ASSERT_EQ(engine().InvokeOperation(Only("GameController"), "GrenadePackAds", std::nullopt),
              tw::Engine::InvokeResult::Ok);
    EXPECT_FALSE(Active("ConfirmationScreen"));
    EXPECT_FLOAT_EQ(engine().timeScale(), 1);
    EXPECT_EQ(Weapons().weapon(tw::kGrenadeSlot).ammo, 0);
}

TEST_F(HudButtons, WithTheGrenadeHeldTheAmmoTextKeepsTheGunAndTheAmmoPackHides) {
    tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, true);
    Enter();
    ASSERT_TRUE(Weapons().weapon(tw::kGrenadeSlot).owned);
    // A reserve of 3 with 2 in the magazine is low enough for the ammo pack, so its absence after
    // the switch comes from holding the grenade.
    Hold(3, 2, 100.0f, 2);
    EXPECT_EQ(Text("TotalGunAmoCountText"), "Ammo: 3 / 2");
    EXPECT_EQ(Text("TotalGrenadeCountText"), "2");
    ASSERT_TRUE(Weapons().SelectWeapon(tw::kGrenadeSlot));
    Frames(1);
    EXPECT_EQ(Weapons().currentWeaponIndex(), tw::kGrenadeSlot);
    EXPECT_EQ(Text("TotalGunAmoCountText"), "Ammo: 3 / 2");
    EXPECT_FALSE(Active("freeAmmoButton"));
}

TEST_F(HudButtons, PauseHidesTheHudAndOverlaysAndResumeBringsBackAllButThePainFlash) {
    Enter();
    ASSERT_TRUE(Press(Only("PauseGame")));
    EXPECT_FLOAT_EQ(engine().timeScale(), 0);
    EXPECT_FALSE(Active("gameControllerUi"));
    EXPECT_TRUE(Active("gamePauseScreen"));
    EXPECT_FALSE(Character().crosshair().activeSelf());
    EXPECT_FALSE(Character().hitMarker().activeSelf());
    EXPECT_FALSE(Character().painFlash().activeSelf());
    ASSERT_TRUE(Press(Button("gamePauseScreen", "ResumeGame")));
    EXPECT_FLOAT_EQ(engine().timeScale(), 1);
    EXPECT_TRUE(Active("gameControllerUi"));
    EXPECT_FALSE(Active("gamePauseScreen"));
    EXPECT_TRUE(Character().crosshair().activeSelf());
    EXPECT_TRUE(Character().hitMarker().activeSelf());
    // The flash is the one overlay that must stay off: switched on with the others, it would
    // signal a hit that never happened.
    EXPECT_FALSE(Character().painFlash().activeSelf());
}

// Pausing shows one; the menu from the pause screen shows none more, but a
// restart from it shows another.
TEST_F(HudButtons, TheWaysOutOfThePauseScreenShowTheirInterstitials) {
    Enter();
    tw::ads::control::ForceFill(tw::ads::AdKind::Interstitial, true);
    struct Case {
        const char* operation;
        bool secondAd;
    };
    for (Case c : {Case{"GoToMenu", false}, Case{"RestartLevel", true}}) {
        SCOPED_TRACE(c.operation);
        // The first case starts in the level already entered. It ends in the menu, so the second
        // has to enter again.
        if (engine().activeSceneName() != "Story1") {
            Enter();
        }
        ASSERT_TRUE(Press(Only("PauseGame")));
        Frames(1);
        ASSERT_EQ(tw::ads::control::CurrentAd(), "interstitial");
        // The ad from pausing must be finished first, or the check after the button could mistake
        // it for a second one.
        ASSERT_TRUE(tw::ads::control::FinishAd());
        Frames(1);
        ASSERT_TRUE(Press(Button("gamePauseScreen", c.operation)));
        Frames(1);
        EXPECT_EQ(tw::ads::control::CurrentAd(), c.secondAd ? "interstitial" : "none");
        if (c.secondAd) {
            ASSERT_TRUE(tw::ads::control::FinishAd());
        }
        // Gives the scene change time to finish, so that the next pass reads the right active
        // scene.
        Frames(120);
    }
}

// The shipped player carries no sounds of its own, so this scene adds one
// on the character and one on a hidden part, which set-up leaves alone.
TEST_F(HudButtons, AZeroGameVolumeSilencesEveryActiveSoundOfThePlayer) {
    // The sounds are added while the scene is built, so they exist before the level's set-up goes
    // through the player. Registering under a separate name leaves Story1 itself unchanged.
    engine().RegisterScene("Story1WithSounds", [](tw::Engine& e) {
        Scenes::BuildLevelScene(e, Shipped().content, 0);
        tw::GameObject& player = *e.Find(tw::kPlayerObject);
        player.Child(tw::kFpsPlayer).AddComponent<tw::AudioSource>();
        tw::GameObject& hidden = e.CreateObject("HiddenPart", &player);
        hidden.AddComponent<tw::AudioSource>();
        hidden.SetActive(false);
    });
    for (float volume : {0.0f, 1.0f}) {
        SCOPED_TRACE(volume);
        SetFloat("GlobalSoundsVolume", volume);
        Select(0, 0);
        EnterLevel("Story1WithSounds");
        EXPECT_EQ(PlayerPart(tw::kFpsPlayer).Get<tw::AudioSource>().enabled(), volume != 0.0f);
        // The hidden part is a child of the player too, yet its source stays enabled at volume 0
        // as well as at 1, since it is inactive during set-up.
        EXPECT_TRUE(Only("HiddenPart").Get<tw::AudioSource>().enabled());
    }
}

}  // namespace
}  // namespace leveltest
