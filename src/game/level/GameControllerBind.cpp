// The controller's operations, by the names its buttons and the script
// driver call.
#include "game/level/GameController.h"

// Callers find an operation by its string, so the odd spellings, such as "LevelFaild" and
// "PlayerUiEnaable", are part of the contract: a member can be renamed freely, but a changed
// string breaks whoever calls the old name. Kill reports, the statistics updates, the bonus
// calculation and LoadAsynchronously are not added here, so they can't be called by name through
// this table.
void GameController::Bind(tw::Operations<GameController>& ops) {
    // ShowRewardedVidoConformtionScreen is the one entry that takes an argument, a RewardType.
    // LevelComplete and LevelFaild still pass through ClaimEnding when called by name.
    ops.Add("UpdateGameTips", &GameController::UpdateGameTips)
        .Add("PauseGame", &GameController::PauseGame)
        .Add("ResumeGame", &GameController::ResumeGame)
        .Add("PlayerUiDisable", &GameController::PlayerUiDisable)
        .Add("PlayerUiEnaable", &GameController::PlayerUiEnaable)
        .Add("AutoFireOnOff", &GameController::AutoFireOnOff)
        .Add("LevelComplete", &GameController::LevelComplete)
        .Add("LevelFaild", &GameController::LevelFaild)
        .Add("CallFaildScreen", &GameController::CallFaildScreen)
        .Add("CallCompleteScreen", &GameController::CallCompleteScreen)
        .Add("NextLevel", &GameController::NextLevel)
        .Add("RestartLevel", &GameController::RestartLevel)
        .Add("GoToMenu", &GameController::GoToMenu)
        .Add("HealthPackAds", &GameController::HealthPackAds)
        .Add("AmmoPackAds", &GameController::AmmoPackAds)
        .Add("GrenadePackAds", &GameController::GrenadePackAds)
        .Add("ShowRewardedVidoConformtionScreen", &GameController::ShowRewardedVidoConformtionScreen)
        .Add("YesShowMeAd", &GameController::YesShowMeAd)
        .Add("NoDontShowMeAd", &GameController::NoDontShowMeAd)
        .Add("ShowFailRewardedScreen", &GameController::ShowFailRewardedScreen)
        .Add("ShowLevelSaveAds", &GameController::ShowLevelSaveAds)
        .Add("RewardedVideoTaskComplete", &GameController::RewardedVideoTaskComplete)
        .Add("Show2XRewardScreen", &GameController::Show2XRewardScreen)
        .Add("Show2XRewardAds", &GameController::Show2XRewardAds);
}
