#pragma once
// The menu scene's controller on the object "Menu": switches screens (one
// shown at a time), runs the settings buttons, asks for currency videos,
// shows the menu's interstitials, opens the store and policy pages, and
// starts a level or the training through the shared loader.
#include <string>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Menu final : public tw::Behaviour<Menu> {
public:
    static void Bind(tw::Operations<Menu>& ops);
    // The one menu controller of the scene (found by its object's name).
    static Menu* Find();

    void Start() override;
    void Update() override;  // the back key on the main menu

    void DisableAllScreen();
    void GoToMenuScreen();
    void BackToMenuScreen();
    void GoToMedalScreen();
    void GoToScoreScreen();
    void GoToStoreScreen();
    void GoToInventoryScreen();
    void GoToStoryAndLevelScreen();
    void GoToSettingScreen();
    void SetCampaignModeStatus();
    void SetSniperModeStatus();
    void CheckDeilyReward();
    void GoToExitScreen();
    void _Yes_ExitGame();
    void _No_ExitGame();
    void RateUs();
    void PrivacyPolicy();
    void game1();
    void game2();
    void GoToPopUpSuccessfulScreen();
    void GoToPopUpFaildScreen();
    void GoToPopUpInAppScreen();
    void BackFromPopUpScreen();
    void ShowRewardedVideCash();
    void ShowRewardedVideMedal();
    void RewardedVideoCashMedal();
    void ItemBuyFromInventory();
    void ItemUseFromInventory();
    void NextInventoryWeapon();
    void PreviousInventoryWeapon();
    void GoToTrainingScene();
    void GamePlayButtonClicked();
    void LoadAsynchronously(std::string sceneName);
    void UpdateGameTips();

    void SoundOnButtonClicked();
    void SoundOffButtonClicked();
    void MusicOnButtonClicked();
    void MusicOffButtonClicked();
    void AutoFireOnButtonClicked();
    void AutoFireOffButtonClicked();
    void GraphicHighButtonClicked();
    void GraphicLowButtonClicked();
    void AIMSensitivityButtonClicked(float val);

    tw::Ref<tw::GameObject> menuScreen;
    tw::Ref<tw::GameObject> medalScreen;
    tw::Ref<tw::GameObject> storeScreen;
    tw::Ref<tw::GameObject> scoreScreen;
    tw::Ref<tw::GameObject> inventoryScreen;
    tw::Ref<tw::GameObject> storyAndLevelScreen;
    tw::Ref<tw::GameObject> settingScreen;
    tw::Ref<tw::GameObject> loadingScreen;
    tw::Ref<tw::GameObject> exitScreen;
    tw::Ref<tw::GameObject> popUpSuccessfulScreen;
    tw::Ref<tw::GameObject> popUpFaildScreen;
    tw::Ref<tw::GameObject> popUpInAppScreen;
    tw::Ref<tw::ui::Image> loadingTopImage;
    tw::Ref<tw::ui::Text> loadingScreenProgress;
    tw::Ref<tw::GameObject> dailyRewardObject;
    tw::Ref<tw::GameObject> dailyRewardPanel;
    tw::Ref<tw::GameObject> dailyRewardButton;
    tw::Ref<tw::ui::Text> Tips;

private:
    // The refresher's settings screen, after every settings button.
    static void RefreshSettings();
    void ShowOnly(const tw::Ref<tw::GameObject>& screen);
    // Back to the main menu after a start that could not go on.
    void AbandonPlay(const std::string& why);
};
