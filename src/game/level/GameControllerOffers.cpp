// The in-level rewarded offers: packs through a confirmation dialog, the
// save-level offer and the double-reward offer.
#include "game/flow/audio/AudioClipFiles.h"
#include "game/level/GameController.h"
#include "platform/Log.h"

void GameController::HealthPackAds() {
    Audio().PlayUIButtonSound();
    engine().SetTimeScale(0);
    ShowRewardedVidoConformtionScreen(RewardType::Health_Pack);
}

void GameController::AmmoPackAds() {
    Audio().PlayUIButtonSound();
    engine().SetTimeScale(0);
    ShowRewardedVidoConformtionScreen(RewardType::Ammo_Pack);
}

void GameController::GrenadePackAds() {
    Audio().PlayUIButtonSound();
    // The refusal comes before the time scale is touched, so a refused press leaves the game
    // running. The set-up flag is tested first because Weapons() reaches through Player, which a
    // failed set-up may not have found.
    if (!setUpDone_ || !Weapons().weapon(tw::kGrenadeSlot).owned) {
        tw::Log::Info("grenade pack not offered: this level armed no grenades");
        return;
    }
    engine().SetTimeScale(0);
    ShowRewardedVidoConformtionScreen(RewardType::Grenade_Pack);
}

void GameController::ShowRewardedVidoConformtionScreen(RewardType type) {
    // Keeps the choice until YesShowMeAd passes it to the ad call. A No leaves it as it is, and
    // the next pack button overwrites it.
    rType = type;
    message->text = "Please click 'Yes' to see reward video ad, you will be rewarded with " +
                    std::string(ToString(type)) +
                    " after complete the video ad. And click 'No' if you dont want to see ad.";
    Show(ConfirmationScreen, true);
}

void GameController::YesShowMeAd() {
    engine().SetTimeScale(1);
    Show(ConfirmationScreen, false);
    Ads().ShowRewardedVideo_FB(rType);
}

void GameController::NoDontShowMeAd() {
    engine().SetTimeScale(1);
    Show(ConfirmationScreen, false);
}

void GameController::ShowFailRewardedScreen() {
    if (ended()) {
        tw::Log::Info("save offer ignored: the level has already ended");
        return;
    }
    // RewardedVideoTaskComplete undoes these steps, so a step added here needs its counterpart
    // there, or the player returns to a frozen, silent or hidden game.
    PlayerUiDisable();
    engine().SetTimeScale(0);
    Show(gameControllerUi, false);
    Show(gameLavelSaveRewardedVideoScreen, true);
    Audio().PauseAllMusic();
}

void GameController::ShowLevelSaveAds() {
    Audio().PlayUIButtonSound();
    Ads().ShowRewardedVideo(RewardType::Save_Level_Fail);
}

void GameController::RewardedVideoTaskComplete() {
    PlayerUiEnaable();
    engine().SetTimeScale(1);
    Show(gameControllerUi, true);
    Show(gameLavelSaveRewardedVideoScreen, false);
    Audio().ResumeAllMusic();
}

bool GameController::ClaimDoubleReward() {
    // Needs a paid bonus and succeeds once per level. The flag is set before CallCompleteScreen,
    // so a repeated call returns false and the caller can tell that nothing more is due.
    if (!bonusPaid_ || doubleRewardClaimed_) return false;
    doubleRewardClaimed_ = true;
    CallCompleteScreen();  // the offer is used up
    return true;
}

void GameController::Show2XRewardScreen() { Show(game2XRewardedVideoScreen, true); }

void GameController::Show2XRewardAds() {
    Audio().PlayUIButtonSound();
    Ads().ShowRewardedVideo(RewardType::DoubleReward);
}
