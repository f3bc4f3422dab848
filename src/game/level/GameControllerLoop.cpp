// The running level: HUD texts, the clock and its time-out, the pack
// buttons, tips, pause and the in-level auto-fire switch.
#include "game/flow/TipsOnLoading.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "game/level/GameController.h"
#include "game/level/LevelClock.h"
#include "game/state/StaticKey.h"
#include "platform/PlayerPrefs.h"

void GameController::Update() {
    // A set-up that failed was logged once; repeating it every frame helps no one.
    if (!setUpDone_) return;
    HandleInput();
    tw::WeaponManager& weapons = Weapons();
    tw::FpsPlayer& character = Character();
    // Counters and the objective line
    TotalEnemyCountText->text = std::to_string(TotalEnemyCount) + " / " + std::to_string(TotalEnemy);
    levelText->text = LevelRecord().levelTitle + " : Kill " + std::to_string(TotalEnemyCount) +
                      " More Enemey To Complete Level.";
    // Grenades, and the held gun's ammunition (kept while the grenade is held)
    const tw::WeaponSlot& grenade = weapons.weapon(tw::kGrenadeSlot);
    TotalGrenadeCountText->text = std::to_string(grenade.ammo);
    const bool holdingGrenade = weapons.currentWeaponIndex() == tw::kGrenadeSlot;
    const tw::WeaponSlot& current = weapons.currentWeapon();
    if (!holdingGrenade) {
        TotalGunAmoCountText->text =
            "Ammo: " + std::to_string(current.ammo) + " / " + std::to_string(current.bulletsLeft);
    }
    // Health bar
    PlayerHealth->Get<tw::ui::Image>().SetFillAmount(character.hitPoints() / 100.0f);
    // The clock runs on game time while armed
    if (checkForTimeFail) levelTime -= engine().deltaTime();
    UpdateLevelTimer(levelTime);
    // Rewarded pack buttons, while a video could be shown
    const bool video = CheckRewardedVideoAvaliable();
    Show(freeAmmoButton, current.ammo + current.bulletsLeft <= 9 && !holdingGrenade && video);
    // A pack for a slot the level never armed would show grenades that cannot be thrown.
    Show(freeGrenadeButton, grenade.owned && grenade.ammo <= 0 && video);
    Show(freeHealthButton, character.hitPoints() < 30 && video);
}

void GameController::UpdateLevelTimer(float totalSeconds) {
    if (levelTime <= 0 && checkForTimeFail) {
        levelTimeText->text = "00:00";
        if (CheckRewardedVideoAvaliable()) {
            ShowFailRewardedScreen();
        } else {
            LevelFaild();
        }
        checkForTimeFail = false;
        return;
    }
    levelTimeText->text = levelTime <= 0 ? "00:00" : LevelClock::Format(totalSeconds);
}

void GameController::UpdateGameTips() {
    if (TipsOnLoading* tips = TipsOnLoading::instance()) Tips->text = tips->GetRandomTips();
}

// The pause screen is the way out of a level whose set-up failed: nothing
// the set-up should have prepared may stand between it and the menu.
void GameController::PauseGame() {
    dontRunAd = true;
    engine().SetTimeScale(0);
    Show(gameControllerUi, false);
    Show(gamePauseScreen, true);
    if (setUpDone_) {
        PlayerUiDisable();
        Audio().PauseAllMusic();
    }
    if (AdsManager* ads = AdsManager::instance()) ads->ShowInterstitial();
}

void GameController::ResumeGame() {
    dontRunAd = false;
    engine().SetTimeScale(1);
    Show(gameControllerUi, true);
    Show(gamePauseScreen, false);
    if (setUpDone_) {
        PlayerUiEnaable();
        Audio().ResumeAllMusic();
    }
}

void GameController::PlayerUiDisable() {
    tw::FpsPlayer& character = Character();
    character.painFlash().SetActive(false);
    character.crosshair().SetActive(false);
    character.hitMarker().SetActive(false);
}

void GameController::PlayerUiEnaable() {
    tw::FpsPlayer& character = Character();
    character.crosshair().SetActive(true);
    character.hitMarker().SetActive(true);
}

void GameController::AutoFireOnOff() {
    Audio().PlayUIButtonSound();
    tw::ui::Toggle& toggle = AutoFireToggle();
    const bool wasOn = toggle.interactable;
    toggle.interactable = !wasOn;
    tw::PlayerPrefs::SetInt(StaticKey::AutoFire, wasOn ? 0 : 1);
    Character().autoFire = !wasOn;
    Show(fireButton01, wasOn);
    Show(fireButton02, wasOn);
}
