/*
 * Runs the main menu: shows one screen at a time, lays pop-ups over it, and handles the settings,
 * the rewarded videos and the start of play. A screen button typically has its texts refreshed
 * through UpdateUI and is then shown by ShowOnly, which hides the others first. Choices and
 * settings are kept in PlayerPrefs, and starting play reads the story and level back from there.
 * Weapon buttons are passed on to GameInventory, and scene changes go through LoadAsynchronously.
 */
#include "game/menu/Menu.h"

#include <algorithm>
#include <stdexcept>

#include "game/ads/AdsManager.h"
#include "game/content/GameData.h"
#include "game/content/GameInventory.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/TipsOnLoading.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/UpdateUI.h"
#include "game/state/StaticKey.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ObjectNames.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sound.h"

using MenuSupport::Click;
using MenuSupport::SetShown;
using tw::PlayerPrefs::GetInt;
using tw::PlayerPrefs::SetInt;

// The names are the contract with whatever calls an operation by text, so they keep their spelling
// even where it is odd; renaming a method must not change its string.
void Menu::Bind(tw::Operations<Menu>& ops) {
    ops.Add("DisableAllScreen", &Menu::DisableAllScreen)
        .Add("GoToMenuScreen", &Menu::GoToMenuScreen)
        .Add("BackToMenuScreen", &Menu::BackToMenuScreen)
        .Add("GoToMedalScreen", &Menu::GoToMedalScreen)
        .Add("GoToScoreScreen", &Menu::GoToScoreScreen)
        .Add("GoToStoreScreen", &Menu::GoToStoreScreen)
        .Add("GoToInventoryScreen", &Menu::GoToInventoryScreen)
        .Add("GoToStoryAndLevelScreen", &Menu::GoToStoryAndLevelScreen)
        .Add("GoToSettingScreen", &Menu::GoToSettingScreen)
        .Add("SetCampaignModeStatus", &Menu::SetCampaignModeStatus)
        .Add("SetSniperModeStatus", &Menu::SetSniperModeStatus)
        .Add("CheckDeilyReward", &Menu::CheckDeilyReward)
        .Add("GoToExitScreen", &Menu::GoToExitScreen)
        .Add("_Yes_ExitGame", &Menu::_Yes_ExitGame)
        .Add("_No_ExitGame", &Menu::_No_ExitGame)
        .Add("RateUs", &Menu::RateUs)
        .Add("PrivacyPolicy", &Menu::PrivacyPolicy)
        .Add("game1", &Menu::game1)
        .Add("game2", &Menu::game2)
        .Add("GoToPopUpSuccessfulScreen", &Menu::GoToPopUpSuccessfulScreen)
        .Add("GoToPopUpFaildScreen", &Menu::GoToPopUpFaildScreen)
        .Add("GoToPopUpInAppScreen", &Menu::GoToPopUpInAppScreen)
        .Add("BackFromPopUpScreen", &Menu::BackFromPopUpScreen)
        .Add("ShowRewardedVideCash", &Menu::ShowRewardedVideCash)
        .Add("ShowRewardedVideMedal", &Menu::ShowRewardedVideMedal)
        .Add("RewardedVideoCashMedal", &Menu::RewardedVideoCashMedal)
        .Add("ItemBuyFromInventory", &Menu::ItemBuyFromInventory)
        .Add("ItemUseFromInventory", &Menu::ItemUseFromInventory)
        .Add("NextInventoryWeapon", &Menu::NextInventoryWeapon)
        .Add("PreviousInventoryWeapon", &Menu::PreviousInventoryWeapon)
        .Add("GoToTrainingScene", &Menu::GoToTrainingScene)
        .Add("GamePlayButtonClicked", &Menu::GamePlayButtonClicked)
        .Add("LoadAsynchronously", &Menu::LoadAsynchronously)
        .Add("UpdateGameTips", &Menu::UpdateGameTips)
        .Add("SoundOnButtonClicked", &Menu::SoundOnButtonClicked)
        .Add("SoundOffButtonClicked", &Menu::SoundOffButtonClicked)
        .Add("MusicOnButtonClicked", &Menu::MusicOnButtonClicked)
        .Add("MusicOffButtonClicked", &Menu::MusicOffButtonClicked)
        .Add("AutoFireOnButtonClicked", &Menu::AutoFireOnButtonClicked)
        .Add("AutoFireOffButtonClicked", &Menu::AutoFireOffButtonClicked)
        .Add("GraphicHighButtonClicked", &Menu::GraphicHighButtonClicked)
        .Add("GraphicLowButtonClicked", &Menu::GraphicLowButtonClicked)
        .Add("AIMSensitivityButtonClicked", &Menu::AIMSensitivityButtonClicked);
    // Scene data fills the object references by these names. Much of the code tests a reference
    // before use, so a scene may leave some unset.
    ops.Field("menuScreen", &Menu::menuScreen)
        .Field("medalScreen", &Menu::medalScreen)
        .Field("storeScreen", &Menu::storeScreen)
        .Field("scoreScreen", &Menu::scoreScreen)
        .Field("inventoryScreen", &Menu::inventoryScreen)
        .Field("storyAndLevelScreen", &Menu::storyAndLevelScreen)
        .Field("settingScreen", &Menu::settingScreen)
        .Field("loadingScreen", &Menu::loadingScreen)
        .Field("exitScreen", &Menu::exitScreen)
        .Field("popUpSuccessfulScreen", &Menu::popUpSuccessfulScreen)
        .Field("popUpFaildScreen", &Menu::popUpFaildScreen)
        .Field("popUpInAppScreen", &Menu::popUpInAppScreen)
        .Field("loadingTopImage", &Menu::loadingTopImage)
        .Field("loadingScreenProgress", &Menu::loadingScreenProgress)
        .Field("dailyRewardObject", &Menu::dailyRewardObject)
        .Field("dailyRewardPanel", &Menu::dailyRewardPanel)
        .Field("dailyRewardButton", &Menu::dailyRewardButton)
        .Field("Tips", &Menu::Tips);
}

// Searches by name at each call and keeps nothing, so the result belongs to the current scene.
// Null if the object is absent or has no Menu.
Menu* Menu::Find() {
    tw::GameObject* object = tw::Engine::Get().Find(tw::names::kMenu);
    return object ? object->GetComponent<Menu>() : nullptr;
}

using MenuSupport::Refresher;

namespace {
// Throws for a missing catalogue, so the weapon buttons below can use the reference without a
// test.
GameInventory& Inventory() {
    GameInventory* inv = GameInventory::instance();
    if (!inv) throw tw::MissingObject("the menu scene has no GameInventory");
    return *inv;
}
}  // namespace

void Menu::Start() {
    tw::Engine& e = engine();
    // A scene left while time was slowed or stopped would otherwise carry its time scale into the
    // menu.
    e.SetTimeScale(1.0f);
    // The first tip comes without delay, then a new one each second.
    InvokeRepeating([this] { UpdateGameTips(); }, 0.0f, 1.0f);
    // The daily-reward entry: after the training, only once play has begun.
    const bool trained = GetInt(StaticKey::RunTraining, 0) != 0;
    // While RunTraining is 0 the entry shows whatever FirstRun holds. Once it is non-zero FirstRun
    // decides, and GamePlayButtonClicked sets that to 1 at the first successful start.
    SetShown(dailyRewardObject, trained ? GetInt(StaticKey::FirstRun, 0) != 0 : true);
    AudioClipFiles* audio = AudioClipFiles::instance();
    // Volumes are applied before any music is started below.
    if (audio) audio->SettingGlobalSoundAndMusicVolume();
    GoToMenuScreen();
    // Music that is already playing is left to run on, so entering the menu does not restart the
    // track. A missing source counts as not playing.
    if (audio && !(audio->bankgroundMusicFileAudio && audio->bankgroundMusicFileAudio->playing())) {
        audio->PlayBackgroundMusic();
    }
    if (AdsManager* ads = MenuSupport::Ads()) {
        ads->HideBanner();
        ads->ShowBannerBottom();
    }
}

// Back opens the exit screen only from the main menu screen. That hides the menu screen, so a
// further press does not open it again.
void Menu::Update() {
    if (menuScreen && menuScreen->activeSelf() && tw::Input::Of(engine()).BackPressed()) GoToExitScreen();
}

// Does nothing while either the tips source or the text to write to is missing.
void Menu::UpdateGameTips() {
    if (TipsOnLoading* tips = TipsOnLoading::instance(); tips && Tips) Tips->text = tips->GetRandomTips();
}

void Menu::DisableAllScreen() {
    for (const auto* screen : {&menuScreen, &medalScreen, &storeScreen, &scoreScreen, &inventoryScreen,
                               &storyAndLevelScreen, &settingScreen, &loadingScreen, &exitScreen,
                               &popUpSuccessfulScreen, &popUpFaildScreen}) {
        SetShown(*screen, false);
    }
}

// Hiding has to come first: the wanted screen is normally in the list DisableAllScreen goes
// through, and would be hidden again in the other order.
void Menu::ShowOnly(const tw::Ref<tw::GameObject>& screen) {
    DisableAllScreen();
    SetShown(screen, true);
}

// The way to the main menu for Start and the back buttons. Besides showing the screen it leaves
// sniper mode and counts the visit for the interstitial.
void Menu::GoToMenuScreen() {
    Refresher().GameMenuScreenUI();
    SetInt(StaticKey::SniperMode, 0);
    // A stored toggle that shows an interstitial on every second visit: from 0 the visit only sets
    // it to 1; from 1 the visit resets it to 0 and shows the ad.
    if (GetInt(StaticKey::ShowAdsOneTime, 0) != 0) {
        SetInt(StaticKey::ShowAdsOneTime, 0);
        MenuSupport::ShowInterstitial();
    } else {
        SetInt(StaticKey::ShowAdsOneTime, 1);
    }
    ShowOnly(menuScreen);
}

// The click belongs here and not in GoToMenuScreen, which Start also calls without any press.
void Menu::BackToMenuScreen() {
    Click();
    GoToMenuScreen();
}

// The refresh comes before the screen is shown, so it opens with current progress and rewards.
void Menu::GoToMedalScreen() {
    Click();
    Refresher().GameQuestScreenUI();
    ShowOnly(medalScreen);
}

void Menu::GoToScoreScreen() {
    Click();
    Refresher().GameScoreScreenUI();
    ShowOnly(scoreScreen);
}

void Menu::GoToStoreScreen() {
    Click();
    Refresher().GameScoreScreenUI();
    ShowOnly(storeScreen);
}

void Menu::GoToInventoryScreen() {
    Click();
    Refresher().GameInventoryScreenUI();
    ShowOnly(inventoryScreen);
}

void Menu::GoToStoryAndLevelScreen() {
    Click();
    Refresher().GameStoryAndLevleScreenUI();
    // The story panel opens first; the level panel has a back button to it.
    Refresher().gotoStory();
    ShowOnly(storyAndLevelScreen);
}

void Menu::GoToSettingScreen() {
    Click();
    Refresher().GameSettingScreenUI();
    ShowOnly(settingScreen);
}

// The mode is stored before the screen opens and holds until the other mode is chosen or
// GoToMenuScreen resets it to 0.
void Menu::SetCampaignModeStatus() {
    SetInt(StaticKey::SniperMode, 0);
    GoToStoryAndLevelScreen();
}

void Menu::SetSniperModeStatus() {
    SetInt(StaticKey::SniperMode, 1);
    GoToStoryAndLevelScreen();
}

// Opens over the current screen; nothing else is hidden.
void Menu::CheckDeilyReward() { SetShown(dailyRewardPanel, true); }

void Menu::GoToExitScreen() {
    MenuSupport::ShowInterstitial();
    Click();
    ShowOnly(exitScreen);
}

void Menu::_Yes_ExitGame() {
    Click();
    tw::App::Of(engine()).Quit();
}

// Goes back by ShowOnly rather than GoToMenuScreen, so a cancelled exit does not count as a menu
// visit for the interstitial toggle.
void Menu::_No_ExitGame() {
    Click();
    ShowOnly(menuScreen);
}

void Menu::RateUs() {
    Click();
    MenuLinks::OpenStorePage(engine(), MenuLinks::kBundleIdentifier);
}

void Menu::PrivacyPolicy() {
    Click();
    MenuLinks::OpenConfigured(engine(), MenuLinks::kPrivacyPolicyUrl);
}

void Menu::game1() {
    Click();
    MenuLinks::OpenStorePage(engine(), MenuLinks::kSisterGame1);
}

void Menu::game2() {
    Click();
    MenuLinks::OpenStorePage(engine(), MenuLinks::kSisterGame2);
}

// Pop-ups use SetShown, not ShowOnly, so the screen below stays visible; the refresh brings its
// figures up to date, for instance after a purchase.
void Menu::GoToPopUpSuccessfulScreen() {
    SetShown(popUpSuccessfulScreen, true);
    Refresher().GameInventoryScreenUI();
}

void Menu::GoToPopUpFaildScreen() {
    SetShown(popUpFaildScreen, true);
    Refresher().GameInventoryScreenUI();
}

void Menu::GoToPopUpInAppScreen() {
    SetShown(popUpInAppScreen, true);
    Refresher().GameInventoryScreenUI();
}

// Closes all three pop-ups, so one back button works whichever of them is open.
void Menu::BackFromPopUpScreen() {
    Click();
    SetShown(popUpSuccessfulScreen, false);
    SetShown(popUpFaildScreen, false);
    SetShown(popUpInAppScreen, false);
    MenuSupport::ShowInterstitial();
}

void Menu::ShowRewardedVideCash() {
    Click();
    if (AdsManager* ads = MenuSupport::Ads()) {
        // The amount is set before the video is requested, so the reward is already fixed when the
        // video starts. Without an ads manager the press has no effect beyond the click.
        ads->rewardAmountCash = 100;
        ads->ShowRewardedVideo(AdsManager::RewardType::Cash);
    }
}

void Menu::ShowRewardedVideMedal() {
    Click();
    if (AdsManager* ads = MenuSupport::Ads()) {
        ads->rewardAmountMedal = 5;
        ads->ShowRewardedVideo(AdsManager::RewardType::Medal);
    }
}

void Menu::RewardedVideoCashMedal() {
    // Sets no amounts of its own: the manager uses whatever its amount fields hold at the time.
    if (AdsManager* ads = MenuSupport::Ads()) ads->ShowRewardedVideo(AdsManager::RewardType::Cash_Medal);
}

// This and the next three add the click and leave the work to the catalogue. A refused purchase is
// handled there, not here.
void Menu::ItemBuyFromInventory() {
    Click();
    Inventory().ItemBuyFromInventory();
}

void Menu::ItemUseFromInventory() {
    Click();
    Inventory().ItemUseFromInventory();
}

void Menu::NextInventoryWeapon() {
    Click();
    Inventory().NextInventoryWeapon();
}

void Menu::PreviousInventoryWeapon() {
    Click();
    Inventory().PreviousInventoryWeapon();
}

// Goes directly to the training scene and leaves LevelToPlay and FirstRun untouched.
void Menu::GoToTrainingScene() {
    Click();
    LoadAsynchronously(tw::names::kTrainingScene);
}

// The common way out for a start that fails its checks: logs the reason and replaces the loading
// screen with the main menu.
void Menu::AbandonPlay(const std::string& why) {
    tw::Log::Error("Menu: cannot start play: " + why);
    // Straight back to the main menu: no loading screen left up, and no
    // interstitial for a start that never happened.
    Refresher().GameMenuScreenUI();
    ShowOnly(menuScreen);
}

// Starts the stored level of the stored story. Both indices come from PlayerPrefs and may not fit
// the present catalogue, so each is checked before use, and nothing is stored or loaded until both
// have passed.
void Menu::GamePlayButtonClicked() {
    Click();
    // The loading screen is up before the checks, so every early return has to go through
    // AbandonPlay, which takes it down.
    ShowOnly(loadingScreen);
    const int story = GetInt(StaticKey::LastStoryIndex, 0);
    const int last = GetInt(Keys::LastLevelIndex(story), 0);
    GameData* data = GameData::instance();
    if (!data) return AbandonPlay("there is no story catalogue");
    const auto& stories = data->allStoryInformation;
    if (story < 0 || static_cast<std::size_t>(story) >= stories.size()) {
        return AbandonPlay("the stored story " + std::to_string(story) + " is outside the catalogue of " +
                           std::to_string(stories.size()));
    }
    const Story::StoryInformation& record = stories.at(static_cast<std::size_t>(story));
    // The level is checked against its own story, since stories may differ in length. With 10
    // levels, 0 to 9 pass and 10 is refused.
    if (last < 0 || static_cast<std::size_t>(last) >= record.allLevelInformation.size()) {
        return AbandonPlay("the stored level " + std::to_string(last) + " is outside story " + std::to_string(story) +
                           "'s " + std::to_string(record.allLevelInformation.size()) + " levels");
    }
    // The stored index counts from 0, LevelToPlay from 1: index 0 is stored as level 1.
    SetInt(StaticKey::LevelToPlay, last + 1);
    SetInt(StaticKey::FirstRun, 1);
    // Play begins with the story's cut-scene, not with the level itself; the level number waits in
    // LevelToPlay.
    LoadAsynchronously(record.cutShotStorySceneName);
    if (AdsManager* ads = MenuSupport::Ads()) ads->ShowInterstitial_FB();
}

// Takes the name by value and moves it into the routine, which may run on after the caller's
// string is gone. The image and progress references go along so that the loader can show how far
// it is.
void Menu::LoadAsynchronously(std::string sceneName) {
    StartRoutine(SceneLoader::LoadAsynchronously(std::move(sceneName), loadingTopImage, loadingScreenProgress));
}

// --- settings ---------------------------------------------------------------

void Menu::RefreshSettings() { Refresher().GameSettingScreenUI(); }

namespace {
// Switches effects and interface sounds together. The live volumes change at once, and the flag
// and both volumes are stored so that the choice outlasts the scene. There is no step between 0
// and 1.
void SetSounds(bool on) {
    const float v = on ? 1.0f : 0.0f;
    SetInt(StaticKey::SoundOnOff, on ? 1 : 0);
    tw::Sound::SetGlobalSoundsVolume(v);
    tw::Sound::SetGlobalUISoundsVolume(v);
    tw::PlayerPrefs::SetFloat(StaticKey::GlobalSoundsVolume, v);
    tw::PlayerPrefs::SetFloat(StaticKey::GlobalUISoundsVolume, v);
}
// As SetSounds, for the music volume alone; effects are not touched.
void SetMusic(bool on) {
    const float v = on ? 1.0f : 0.0f;
    SetInt(StaticKey::MusicOnOff, on ? 1 : 0);
    tw::Sound::SetGlobalMusicVolume(v);
    tw::PlayerPrefs::SetFloat(StaticKey::GlobalMusicVolume, v);
}
}  // namespace

// The refresh comes last in each of these handlers, so the settings screen is drawn from the value
// just stored.
void Menu::SoundOnButtonClicked() {
    Click();
    SetSounds(true);
    RefreshSettings();
}

void Menu::SoundOffButtonClicked() {
    Click();
    SetSounds(false);
    RefreshSettings();
}

void Menu::MusicOnButtonClicked() {
    Click();
    SetMusic(true);
    RefreshSettings();
}

void Menu::MusicOffButtonClicked() {
    Click();
    SetMusic(false);
    RefreshSettings();
}

// Only the stored flag changes; nothing is applied to a running game from here.
void Menu::AutoFireOnButtonClicked() {
    Click();
    SetInt(StaticKey::AutoFireOnOff, 1);
    RefreshSettings();
}

void Menu::AutoFireOffButtonClicked() {
    Click();
    SetInt(StaticKey::AutoFireOnOff, 0);
    RefreshSettings();
}

// Stores the choice as 1 for high and 0 for low, without changing any rendering state here.
void Menu::GraphicHighButtonClicked() {
    Click();
    SetInt(StaticKey::GraphicHighLow, 1);
    RefreshSettings();
}

void Menu::GraphicLowButtonClicked() {
    Click();
    SetInt(StaticKey::GraphicHighLow, 0);
    RefreshSettings();
}

// Only NaN differs from itself, and std::clamp would pass it through, since its comparisons with
// NaN are false; hence the test before the clamp.
void Menu::AIMSensitivityButtonClicked(float val) {
    // A value that is not a number keeps the stored one.
    if (val != val) val = tw::PlayerPrefs::GetFloat(StaticKey::AIMSensitivity, 0.5f);
    // Kept within 0.1 and 0.9: a slider at 0 stores 0.1, so aiming never stops entirely, and 1
    // stores 0.9.
    tw::PlayerPrefs::SetFloat(StaticKey::AIMSensitivity, std::clamp(val, 0.1f, 0.9f));
    RefreshSettings();
}
