/*
 * Copies stored counters and switches from PlayerPrefs into the menu's texts, button pairs and
 * slider, with a method for each screen, and registers those methods and the references they fill
 * by name. Values flow one way: nothing here writes to the store itself, so a screen is only as
 * current as its last refresh. Update adds a refresh of the balances when the reward overlay goes
 * away, and a short routine repeats the pending-reward text after the menu header is filled. The
 * static formatters turn stored seconds and floats into display text.
 */
#include "game/menu/UpdateUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/ads/RewardedVideoSuccessScreen.h"
#include "game/content/GameQuests.h"
#include "game/state/StaticKey.h"
#include "platform/PlayerPrefs.h"
#include "platform/Singleton.h"

using tw::PlayerPrefs::GetFloat;
using tw::PlayerPrefs::GetInt;

UpdateUI* UpdateUI::instance() { return tw::SceneSingleton<UpdateUI>::instance(); }

void UpdateUI::Awake() { tw::SceneSingleton<UpdateUI>::Register(*this); }

void UpdateUI::Bind(tw::Operations<UpdateUI>& ops) {
    // The name "UpdatingPendingReward" is bound to StartUpdatingPendingReward, because the method
    // that really has that name is a private routine which must be handed to StartRoutine to run.
    ops.Add("GameMenuScreenUI", &UpdateUI::GameMenuScreenUI)
        .Add("GameScoreScreenUI", &UpdateUI::GameScoreScreenUI)
        .Add("GameSettingScreenUI", &UpdateUI::GameSettingScreenUI)
        .Add("GameStoryAndLevleScreenUI", &UpdateUI::GameStoryAndLevleScreenUI)
        .Add("gotoStory", &UpdateUI::gotoStory)
        .Add("backtoStory", &UpdateUI::backtoStory)
        .Add("gotoLevel", &UpdateUI::gotoLevel)
        .Add("GameInventoryScreenUI", &UpdateUI::GameInventoryScreenUI)
        .Add("GameQuestScreenUI", &UpdateUI::GameQuestScreenUI)
        .Add("UpdatingPendingReward", &UpdateUI::StartUpdatingPendingReward);
    // Only references are registered. The colours buttonActiveColor, buttonDeactiveColor and
    // starColor are not, so their header values hold unless code assigns them.
    ops.Field("menuMedalText", &UpdateUI::menuMedalText)
        .Field("menuCashText", &UpdateUI::menuCashText)
        .Field("menuStarsText", &UpdateUI::menuStarsText)
        .Field("menuClaimReward", &UpdateUI::menuClaimReward)
        .Field("menuClaimRewardText", &UpdateUI::menuClaimRewardText)
        .Field("scoreMedalText", &UpdateUI::scoreMedalText)
        .Field("scoreCashText", &UpdateUI::scoreCashText)
        .Field("scoreTotalKillsText", &UpdateUI::scoreTotalKillsText)
        .Field("scoreTotalHeadShotsText", &UpdateUI::scoreTotalHeadShotsText)
        .Field("scoreOverallAccuracyText", &UpdateUI::scoreOverallAccuracyText)
        .Field("scoreLongestShotDistanceText", &UpdateUI::scoreLongestShotDistanceText)
        .Field("scoreTotalTimePlayedText", &UpdateUI::scoreTotalTimePlayedText)
        .Field("scoreTotalMedalsText", &UpdateUI::scoreTotalMedalsText)
        .Field("questContent", &UpdateUI::questContent)
        .Field("questRef", &UpdateUI::questRef)
        .Field("questMedalText", &UpdateUI::questMedalText)
        .Field("questCashText", &UpdateUI::questCashText)
        .Field("invMedalText", &UpdateUI::invMedalText)
        .Field("invCashText", &UpdateUI::invCashText)
        .Field("invGernadeText", &UpdateUI::invGernadeText)
        .Field("invArmorText", &UpdateUI::invArmorText)
        .Field("inventoryContent", &UpdateUI::inventoryContent)
        .Field("inventoryRef", &UpdateUI::inventoryRef)
        .Field("mainGunImage", &UpdateUI::mainGunImage)
        .Field("gunHeading", &UpdateUI::gunHeading)
        .Field("gunDescription", &UpdateUI::gunDescription)
        .Field("gunTitle", &UpdateUI::gunTitle)
        .Field("gunPriceCashIcon", &UpdateUI::gunPriceCashIcon)
        .Field("gunPriceMedalIcon", &UpdateUI::gunPriceMedalIcon)
        .Field("gunPriceValue", &UpdateUI::gunPriceValue)
        .Field("gunBuyButton", &UpdateUI::gunBuyButton)
        .Field("gunUseButton", &UpdateUI::gunUseButton)
        .Field("gunTypeInfo", &UpdateUI::gunTypeInfo)
        .Field("gunStats", &UpdateUI::gunStats)
        .Field("storyContent", &UpdateUI::storyContent)
        .Field("storyRef", &UpdateUI::storyRef)
        .Field("levelContent", &UpdateUI::levelContent)
        .Field("levelRef", &UpdateUI::levelRef)
        .Field("StoryScreen", &UpdateUI::StoryScreen)
        .Field("LevelScreen", &UpdateUI::LevelScreen)
        .Field("storeMedalText", &UpdateUI::storeMedalText)
        .Field("storeCashText", &UpdateUI::storeCashText)
        .Field("soundOn", &UpdateUI::soundOn)
        .Field("soundOff", &UpdateUI::soundOff)
        .Field("musicOn", &UpdateUI::musicOn)
        .Field("musicOff", &UpdateUI::musicOff)
        .Field("graphicHigh", &UpdateUI::graphicHigh)
        .Field("graphicLow", &UpdateUI::graphicLow)
        .Field("autoFireOn", &UpdateUI::autoFireOn)
        .Field("autoFireOff", &UpdateUI::autoFireOff)
        .Field("aimSensitivity", &UpdateUI::aimSensitivity);
}

// Compares the overlay's state with that of the previous frame, so the balances are rewritten
// once, on the frame where it is first seen closed, and not on every frame.
void UpdateUI::Update() {
    const RewardedVideoSuccessScreen* overlay = RewardedVideoSuccessScreen::instance();
    // A missing overlay or canvas counts as closed, so an overlay that is destroyed while showing
    // also triggers the refresh.
    const tw::ui::Canvas* canvas = overlay ? overlay->_canvas.get() : nullptr;
    const bool up = canvas && canvas->gameObject().activeSelf();
    if (overlayWasUp_ && !up) RefreshBalances();
    overlayWasUp_ = up;
}

// Reads each balance once and writes the same string to all its texts. Unassigned references are
// skipped, so a scene without one of these bars still gets the others updated.
void UpdateUI::RefreshBalances() {
    const std::string medal = std::to_string(GetInt(StaticKey::Medal, 0));
    const std::string cash = std::to_string(GetInt(StaticKey::Cash, 0));
    for (auto* t : {&menuMedalText, &storeMedalText, &scoreMedalText, &questMedalText, &invMedalText}) {
        if (*t) (*t)->text = medal;
    }
    for (auto* t : {&menuCashText, &storeCashText, &scoreCashText, &questCashText, &invCashText}) {
        if (*t) (*t)->text = cash;
    }
}

// --- main menu header ---------------------------------------------------------

void UpdateUI::GameMenuScreenUI() {
    menuMedalText->text = std::to_string(GetInt(StaticKey::Medal, 0));
    menuCashText->text = std::to_string(GetInt(StaticKey::Cash, 0));
    menuStarsText->text = std::to_string(GetInt(StaticKey::Star, 0)) + "/105 ";
    // The store screen shows the same balances.
    if (storeMedalText) storeMedalText->text = menuMedalText->text;
    // Copied from the header texts just written, so both screens show one reading of the store.
    if (storeCashText) storeCashText->text = menuCashText->text;
    GameQuests* quests = GameQuests::instance();
    // Filled at once so that the header does not open with an old text; the routine started below
    // computes it again a second later.
    if (quests) menuClaimRewardText->text = quests->CalculatePendingReward();
    StartUpdatingPendingReward();
}

// Nothing here stops an earlier routine, so two calls in quick succession each write the text when
// their own wait ends.
void UpdateUI::StartUpdatingPendingReward() { StartRoutine(UpdatingPendingReward()); }

tw::Routine UpdateUI::UpdatingPendingReward() {
    co_await tw::Wait(1.0f);
    // The instance is looked up after the wait instead of being kept across it, since GameQuests
    // may have gone in the meantime.
    if (GameQuests* quests = GameQuests::instance()) menuClaimRewardText->text = quests->CalculatePendingReward();
}

// --- statistics -------------------------------------------------------------------

std::string UpdateUI::PlayTimeText(int seconds) {
    // Total hours, not the hours within the day: 25 hours played read 25:00.
    const long long total = seconds < 0 ? 0 : seconds;
    // Example: 90061 seconds give 90061 / 3600 = 25 hours and 1501 % 60 = 1 minute, shown as
    // "25:01". Leftover seconds are dropped, and negative input has already become 0.
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", hours, minutes);
    return buf;
}

std::string UpdateUI::GeneralNumber(float value) {
    char buf[32];
    // %g drops trailing zeros and switches to an exponent for large values: 1234.5 stays "1234.5",
    // while 12345678 becomes "1.234568e+07".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

std::string UpdateUI::TruncatedNumber(float value) {
    // Infinity and NaN have to leave here, because converting them to an integer is undefined.
    if (!std::isfinite(value)) return "0";
    const double t = std::trunc(static_cast<double>(value));
    constexpr double lo = std::numeric_limits<long long>::min();
    // The largest long long rounds up to 2^63 as a double, which no longer fits the type, so the
    // upper bound is a slightly smaller value. The lower bound, -2^63, is exact. Ordinary values
    // pass unchanged: 87.9 gives "87" and -0.5 gives "0".
    constexpr double hi = 9.2e18;
    return std::to_string(static_cast<long long>(std::clamp(t, lo, hi)));
}

void UpdateUI::GameScoreScreenUI() {
    // The statistics and store screens show the balances in their bars.
    RefreshBalances();
    scoreTotalKillsText->text = std::to_string(GetInt(StaticKey::TotalEnemyKillShot, 0));
    scoreTotalHeadShotsText->text = std::to_string(GetInt(StaticKey::TotalEnemyKillHeadShot, 0));
    // Accuracy loses its fraction while the longest shot below keeps it: 73.8 reads "73" here but
    // "73.8" there.
    scoreOverallAccuracyText->text = TruncatedNumber(GetFloat(StaticKey::ShotAccuracy, 0.0f));
    scoreLongestShotDistanceText->text = GeneralNumber(GetFloat(StaticKey::LongestShot, 0.0f));
    scoreTotalTimePlayedText->text = PlayTimeText(GetInt(StaticKey::GamePlayTime, 0));
    scoreTotalMedalsText->text = std::to_string(GetInt(StaticKey::TotalMedals, 0));
}

// --- settings ---------------------------------------------------------------------

namespace {
// Shows exactly one button of a pair, the one that stands for the current state, by always setting
// both.
void ShowPair(const tw::Ref<tw::ui::Button>& on, const tw::Ref<tw::ui::Button>& off, bool state) {
    on->gameObject().SetActive(state);
    off->gameObject().SetActive(!state);
}
}  // namespace

void UpdateUI::GameSettingScreenUI() {
    // With nothing stored, sound, music and high graphics count as on, while auto-fire further
    // down counts as off. Any value other than 0 means on.
    ShowPair(soundOn, soundOff, GetInt(StaticKey::SoundOnOff, 1) != 0);
    ShowPair(musicOn, musicOff, GetInt(StaticKey::MusicOnOff, 1) != 0);
    ShowPair(graphicHigh, graphicLow, GetInt(StaticKey::GraphicHighLow, 1) != 0);
    // This pair is optional: it is refreshed only when both buttons are assigned, since ShowPair
    // uses both without a test.
    if (autoFireOn && autoFireOff) ShowPair(autoFireOn, autoFireOff, GetInt(StaticKey::AutoFireOnOff, 0) != 0);
    // Set without notifying, so that loading the stored value does not run the slider's change
    // handlers as if the player had moved it.
    aimSensitivity->SetValueWithoutNotify(GetFloat(StaticKey::AIMSensitivity, 0.5f));
}
