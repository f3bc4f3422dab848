// Level end: the complete and fail routines, bonus and stars, progression,
// and the ways out (next level, restart, menu).
#include "game/flow/SceneLoader.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "game/level/GameController.h"
#include "game/level/LevelBonus.h"
#include "game/state/GameEconomy.h"
#include "game/state/StaticKey.h"
#include "platform/Log.h"
#include "platform/ObjectNames.h"
#include "platform/PlayerPrefs.h"

using tw::PlayerPrefs::GetInt;
using tw::PlayerPrefs::SetInt;

namespace {
// Throws where Interstitial below quietly does nothing: a payout needs the economy, an ad can be
// skipped.
GameEconomy& Economy() {
    if (GameEconomy* e = GameEconomy::instance()) return *e;
    throw tw::MissingObject("no GameEconomy in this run");
}
void Interstitial() {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowInterstitial();
}
constexpr float kEndingWait = 2.0f;
}  // namespace

// The claim is made before the ending's wait, not when its screen appears. If the player dies in
// the two seconds after LevelComplete, LevelFaild gets false here and starts no routine.
bool GameController::ClaimEnding(Ending ending, const char* what) {
    if (ending_ != Ending::None) {
        tw::Log::Info(std::string(what) + " ignored: the level has already ended");
        return false;
    }
    ending_ = ending;
    return true;
}

void GameController::LevelComplete() {
    if (ClaimEnding(Ending::Complete, "LevelComplete")) StartRoutine(CompleteRoutine());
}

void GameController::LevelFaild() {
    if (ClaimEnding(Ending::Fail, "LevelFaild")) StartRoutine(FailRoutine());
}

tw::Routine GameController::CompleteRoutine() {
    // This wait runs on game time, so it has to come before the time scale is set to 0, or it
    // would never finish.
    co_await tw::Wait(kEndingWait);
    PlayerUiDisable();
    Audio().PauseAllMusic();
    engine().SetTimeScale(0);
    Show(gameControllerUi, false);

    {
        // Unlock, statistics and payout are one change: a crash keeps all
        // of it or none. An error in a step ends the routine there and still
        // commits the steps before it.
        tw::PlayerPrefs::Batch payout;
        const bool sniper = SniperMode();
        // With 11 children, finishing level 9 stores 9, but level 10 stores nothing, as no level
        // follows it. The stored number only grows: replaying level 3 with 7 stored keeps 7.
        if (LevelToPlay + 1 < AllLevels->childCount()) {
            const std::string key = Keys::StoryLevelCompleted(lastStoryIndex, sniper);
            if (LevelToPlay > GetInt(key, 0)) SetInt(key, LevelToPlay);
        }
        // The first-run screen appears once, when RunTraining is set and FirstRunComplete is still
        // 0; setting the latter sends later completions to the normal screen.
        if (GetInt(StaticKey::RunTraining, 0) == 0 || GetInt(StaticKey::FirstRunComplete, 0) != 0) {
            Show(gameCompleteScreen, true);
            if (CheckRewardedVideoAvaliable()) Show2XRewardScreen();
        } else {
            Show(gameFirstRunCompleteScreen, true);
            SetInt(StaticKey::FirstRunComplete, 1);
        }
        // These read the per-level counters without clearing them, so CalculateLevelBouns can
        // still read LevelHeadShot afterwards.
        UpdateEnemyKillShot();
        UpdateEnemyKillHeadShot();
        UpdateShotAccuracy();
        CalculateLevelBouns();
    }
    // Placed after the block so that the batch has committed before the sync is requested.
    tw::PlayerPrefs::RequestSync();
}

// Same order as CompleteRoutine, but a failed level pays nothing and stores no progress.
tw::Routine GameController::FailRoutine() {
    co_await tw::Wait(kEndingWait);
    PlayerUiDisable();
    Audio().PauseAllMusic();
    engine().SetTimeScale(0);
    Show(gameControllerUi, false);
    Show(gameFailScreen, true);
}

// Pays the bonus as well as showing it, so each call adds cash, medals and stars again;
// CompleteRoutine calls it once, inside its batch.
void GameController::CalculateLevelBouns() {
    const Level::LevelInformation& record = LevelRecord();
    const float hp = Character().hitPoints();
    LevelBonus b = LevelBonus::Compute(record.levelCashReward, record.levelMedalReward, record.timeToCompleteLevel,
                                       levelTime, hp, GetInt(StaticKey::LevelHeadShot, 0));
    levelBouns = b.levelBouns;
    levelMedal = b.levelMedal;
    timeBouns = b.timeBouns;
    healthBouns = b.healthBouns;
    headShotBouns = b.headShotBouns;
    totalBouns = b.totalBouns;
    levelBounsText->text = std::to_string(levelBouns);
    healthBounsText->text = std::to_string(healthBouns);
    timeBounsText->text = std::to_string(timeBouns);
    headShotBounsText->text = std::to_string(headShotBouns);
    totalBounsText->text = std::to_string(totalBouns);
    levelMedalText->text = std::to_string(levelMedal);
    Economy().AddCash(totalBouns);
    // Set only after AddCash has returned, so an error there leaves the bonus marked unpaid.
    bonusPaid_ = true;
    Economy().AddMedal(levelMedal);
    // Levels count from 1 but star keys from 0: level 3 stores its stars under index 2.
    SetInt(Keys::StoryLevelStars(lastStoryIndex, LevelToPlay - 1, SniperMode()), b.stars);
    Economy().AddStar(b.stars);
    // Stops at the shorter of the two counts: 3 stars with 2 images tint 2.
    for (int i = 0; i < b.stars && i < static_cast<int>(levelStars.size()); ++i) {
        levelStars.at(static_cast<std::size_t>(i))->color = starColor;
    }
}

// Sets the ending directly instead of claiming it, so it works whether or not one was claimed
// before, and a later LevelComplete is ignored.
void GameController::CallFaildScreen() {
    ending_ = Ending::Fail;
    Show(gameLavelSaveRewardedVideoScreen, false);
    Show(gameFailScreen, true);
}

// Only swaps screens; CompleteRoutine handles the payout.
void GameController::CallCompleteScreen() {
    Show(game2XRewardedVideoScreen, false);
    Show(gameCompleteScreen, true);
}

void GameController::NextLevel() {
    Interstitial();
    Show(gameLoadingScreen, true);
    // At level 3 of 11 children, index 3 is stored and LevelToPlay becomes 4. At level 10 the test
    // fails, so the same level is stored and loaded again.
    if (LevelToPlay + 1 < AllLevels->childCount()) {
        // The selection is shared by both modes: sniper mode keeps its own
        // key too, but set-up reads the campaign one.
        SetInt(Keys::LastLevelIndex(lastStoryIndex), LevelToPlay);
        if (SniperMode()) SetInt(Keys::LastLevelIndex(lastStoryIndex, true), LevelToPlay);
        ++LevelToPlay;
    }
    SetInt(StaticKey::LevelToPlay, LevelToPlay);
    LoadAsynchronously(engine().activeSceneName());
}

// Leaves the stored selection alone, so the reloaded scene sets up the same level.
void GameController::RestartLevel() {
    Interstitial();
    Show(gameLoadingScreen, true);
    LoadAsynchronously(engine().activeSceneName());
}

void GameController::GoToMenu() {
    if (!dontRunAd) {
        // The way to the menu never depends on an ad.
        try {
            Interstitial();
        } catch (const std::exception& e) {
            tw::Log::Error(std::string("GoToMenu: interstitial: ") + e.what());
        }
    }
    // The ending routines leave the time scale at 0, so it is restored before leaving for the
    // menu.
    engine().SetTimeScale(1);
    Show(gameLoadingScreen, true);
    LoadAsynchronously(tw::names::kMenuScene);
}

// The loading image and text must both be set, because the loader writes to them every frame
// without a null check.
void GameController::LoadAsynchronously(const std::string& sceneName) {
    StartRoutine(SceneLoader::LoadAsynchronously(sceneName, loadingTopImage, loadingScreenProgress));
}
