#pragma once
// The menu scene's screen refresher: copies stored values into the texts,
// buttons, lists and slider of the menu's screens just before the menu
// controller shows them. Registers only when no live instance exists and
// lives with its scene. One source file per screen.
#include <string>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class UpdateUI final : public tw::Behaviour<UpdateUI> {
public:
    static UpdateUI* instance();
    static void Bind(tw::Operations<UpdateUI>& ops);

    void Awake() override;
    // Refreshes every shown balance once a reward's confirmation closes.
    void Update() override;

    void GameMenuScreenUI();
    void GameScoreScreenUI();
    void GameSettingScreenUI();
    void GameStoryAndLevleScreenUI();
    void gotoStory();
    void backtoStory();
    void gotoLevel();
    void GameInventoryScreenUI();
    void GameQuestScreenUI();
    void StartUpdatingPendingReward();

    // "HH:MM" of total hours (at least two digits) and minutes.
    static std::string PlayTimeText(int seconds);
    // The float in the general format: up to 7 significant digits.
    static std::string GeneralNumber(float value);
    // Truncated toward zero; 0 for a value that is not a finite number.
    static std::string TruncatedNumber(float value);

    tw::Ref<tw::ui::Text> menuMedalText, menuCashText, menuStarsText;
    tw::Ref<tw::GameObject> menuClaimReward;
    tw::Ref<tw::ui::Text> menuClaimRewardText;
    tw::Ref<tw::ui::Text> scoreMedalText, scoreCashText;
    tw::Ref<tw::ui::Text> scoreTotalKillsText, scoreTotalHeadShotsText, scoreOverallAccuracyText,
        scoreLongestShotDistanceText, scoreTotalTimePlayedText, scoreTotalMedalsText;
    tw::Ref<tw::GameObject> questContent, questRef;
    tw::Ref<tw::ui::Text> questMedalText, questCashText;
    tw::Ref<tw::ui::Text> invMedalText, invCashText, invGernadeText, invArmorText;
    tw::Ref<tw::GameObject> inventoryContent, inventoryRef;
    tw::Ref<tw::ui::Image> mainGunImage;
    tw::Ref<tw::ui::Text> gunHeading, gunDescription, gunTitle;
    tw::Ref<tw::ui::Image> gunPriceCashIcon, gunPriceMedalIcon;
    tw::Ref<tw::ui::Text> gunPriceValue;
    tw::Ref<tw::GameObject> gunBuyButton, gunUseButton, gunTypeInfo;
    // The detail panel's figures: rows "Damage", "FireRate", "Range" and
    // "Magazine", each a "Bar/Fill" image filled against the shop's best
    // and a "Value" text.
    tw::Ref<tw::GameObject> gunStats;
    tw::Ref<tw::GameObject> storyContent, storyRef;
    tw::ui::Color buttonActiveColor = tw::ui::Color::White();
    tw::ui::Color buttonDeactiveColor{0.5f, 0.5f, 0.5f, 1};
    tw::Ref<tw::GameObject> levelContent, levelRef;
    tw::ui::Color32 starColor{255, 196, 40, 255};
    tw::Ref<tw::GameObject> StoryScreen, LevelScreen;
    tw::Ref<tw::ui::Text> storeMedalText, storeCashText;
    tw::Ref<tw::ui::Button> soundOn, soundOff, musicOn, musicOff, graphicHigh, graphicLow;
    // The auto-fire pair shows the stored choice like the other pairs.
    tw::Ref<tw::ui::Button> autoFireOn, autoFireOff;
    tw::Ref<tw::ui::Slider> aimSensitivity;

private:
    tw::Routine UpdatingPendingReward();
    // Balance texts of every screen that shows them (header, store, quests,
    // inventory) from the stored balances.
    void RefreshBalances();
    bool overlayWasUp_ = false;
};
