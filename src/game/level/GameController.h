#pragma once
// The per-level controller on the scene object "GameController": set-up,
// the frame's HUD and clock, kills, the two endings and the in-level
// offers, one source file for each.
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/content/LevelInformation.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "platform/Camera.h"
#include "platform/LevelHooks.h"
#include "platform/PlayerKit.h"
#include "platform/Ui.h"

class GameController final : public tw::Behaviour<GameController>,
                             public tw::LevelEvents,
                             public tw::level::RewardedLevel {
public:
    using RewardType = AdsManager::RewardType;

    static void Bind(tw::Operations<GameController>& ops);

    void Awake() override;   // creation-time set-up
    void Start() override;   // start-time set-up
    void Update() override;  // HUD, clock, pack buttons

    // --- set-up ---
    int EnemyToGenrate();
    float PlayerBulletsCounts();

    // --- loop, HUD and pause ---
    void UpdateGameTips();
    void UpdateLevelTimer(float totalSeconds);
    void PauseGame();
    void ResumeGame();
    void PlayerUiDisable();
    void PlayerUiEnaable();
    void AutoFireOnOff();

    // --- kills and statistics ---
    void NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) override;
    void LevelKillShotAdd();
    void LevelHeadShotAdd();
    void UpdateLongestShot(float shot);
    void UpdateEnemyKillShot();
    void UpdateEnemyKillHeadShot();
    void UpdateShotAccuracy();

    // --- level end ---
    void LevelComplete();
    void LevelFaild() override;
    void CalculateLevelBouns();
    void CallFaildScreen();
    void CallCompleteScreen();
    void NextLevel();
    void RestartLevel();
    void GoToMenu();
    void LoadAsynchronously(const std::string& sceneName);

    // --- in-level offers ---
    void HealthPackAds();
    void AmmoPackAds();
    void GrenadePackAds();
    void ShowRewardedVidoConformtionScreen(RewardType type);
    void YesShowMeAd();
    void NoDontShowMeAd();
    void ShowFailRewardedScreen() override;
    void ShowLevelSaveAds();
    void RewardedVideoTaskComplete() override;
    void Show2XRewardScreen();
    void Show2XRewardAds();

    bool CheckRewardedVideoAvaliable() override;
    tw::level::RewardFields RewardFieldsForAds() override;
    bool ClaimDoubleReward() override;

    // --- authored in the scene ---
    tw::Ref<tw::ui::Text> levelText;
    std::vector<tw::Ref<tw::ui::Image>> levelStars;
    tw::ui::Color32 starColor{255, 200, 40, 255};
    std::vector<tw::Ref<tw::GameObject>> enemyRef;
    std::vector<tw::Ref<tw::GameObject>> disableForSniperMode;
    tw::Ref<tw::Camera> camer;
    tw::Ref<tw::GameObject> autoFireButton;
    tw::Ref<tw::GameObject> fireButton01, fireButton02;
    tw::Ref<tw::GameObject> gameControllerUi;
    tw::Ref<tw::GameObject> gamePauseScreen, gameCompleteScreen, gameFailScreen, gameFirstRunCompleteScreen,
        gameLoadingScreen;
    tw::Ref<tw::GameObject> gameLavelSaveRewardedVideoScreen, game2XRewardedVideoScreen;
    tw::Ref<tw::ui::Image> loadingTopImage;
    tw::Ref<tw::ui::Text> loadingScreenProgress;
    tw::Ref<tw::ui::Text> TotalEnemyCountText, TotalGrenadeCountText, TotalGunAmoCountText;
    tw::Ref<tw::GameObject> PlayerHealth;
    tw::Ref<tw::ui::Text> levelBounsText, levelMedalText, healthBounsText, timeBounsText, headShotBounsText,
        totalBounsText;
    tw::Ref<tw::ui::Text> levelTimeText;
    tw::Ref<tw::ui::Text> Tips;
    tw::Ref<tw::GameObject> freeAmmoButton, freeGrenadeButton, freeHealthButton;
    tw::Ref<tw::GameObject> hitAnalyser;
    tw::Ref<tw::GameObject> ConfirmationScreen;
    tw::Ref<tw::ui::Text> message;

    // --- public state the reward dispatch writes ---
    int totalBouns = 0;
    float levelTime = 0;
    bool checkForTimeFail = true;

    // Read-only views for tests and the script driver.
    int lastStory() const { return lastStoryIndex; }
    int lastLevel() const { return lastLevelIndex; }
    int levelToPlay() const { return LevelToPlay; }
    int totalEnemy() const { return TotalEnemy; }
    int totalEnemyCount() const { return TotalEnemyCount; }
    float startingBullets() const { return totalBullets; }
    bool ended() const { return ending_ != Ending::None; }

    // --- the player's keys and the window (GameControllerInput.cpp) ---
    // Play is on: no pause, end, offer, dialog, overlay or ad screen up.
    bool PlayingWithNoScreenUp() const;
    // Pause and resume keys, losing focus, the auto-fire and health-pack
    // keys; asks for mouse look while play is on.
    void HandleInput();

private:
    enum class Ending { None, Complete, Fail };

    tw::Routine CompleteRoutine();
    tw::Routine FailRoutine();
    // One ending per level: the first complete or fail routine wins.
    bool ClaimEnding(Ending ending, const char* what);

    const Level::LevelInformation& LevelRecord() const;
    tw::GameObject& LevelObject() const;
    tw::WeaponManager& Weapons() const;
    tw::FpsPlayer& Character() const;
    tw::PlayerLook& Look() const;
    tw::ui::Toggle& AutoFireToggle() const;
    void Show(const tw::Ref<tw::GameObject>& object, bool on);
    static bool SniperMode();
    // The long-lived facades; a run without them is a broken scene set-up.
    static AudioClipFiles& Audio();
    static AdsManager& Ads();

    int LevelToPlay = 0;
    tw::Ref<tw::GameObject> Player;
    tw::Ref<tw::GameObject> AllLevels;
    float totalBullets = 0;
    int lastStoryIndex = 0;
    int lastLevelIndex = 0;
    int TotalEnemy = 0;
    int TotalEnemyCount = 0;
    int levelBouns = 0, levelMedal = 0, healthBouns = 0, timeBouns = 0, headShotBouns = 0;
    bool dontRunAd = false;
    RewardType rType = RewardType::Cash;
    Ending ending_ = Ending::None;
    // Creation-time set-up ran to its end; a selection outside the
    // catalogue stops it, and then start and the frame step stay idle.
    bool setUpDone_ = false;
    bool bonusPaid_ = false;
    bool doubleRewardClaimed_ = false;
};
