#!/usr/bin/env bash
# The menu from the outside: header and ad cadence on a fresh data folder,
# a level started from the story and level panels, a purchase, settings
# kept across runs, the back key and the links.
# usage: menu.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
data=$work/data

# Consent first, so no panel stands in the way later.
run consent "frames 3" "tap Personal" "ads fill interstitial off" "scene load Menu" "frames 2" \
  "expect scene Menu" \
  "expect text UpdateUI.menuCashText \"500\"" "expect text UpdateUI.menuMedalText \"5\"" \
  "expect text UpdateUI.menuStarsText \"0/105 \"" "expect pref ShowAdsOneTime 1" \
  "expect active Menu.menuScreen true"

run cadence-carries-over-runs "ads fill interstitial on" "frames 200" "scene load Menu" "frames 2" \
  "expect ad interstitial" "expect pref ShowAdsOneTime 0" "ad finish" "frames 1" \
  "tap GoToSettingScreen" "tap Menu.settingScreen/TopBar/BackToMenuScreen" "expect ad none" \
  "expect pref ShowAdsOneTime 1"

run story-two-level-four "ads fill interstitial off" "pref set 2StoryLevelCompleted int 4" \
  "pref set 2StoryLevelStars1 int 2" "scene load Menu" "frames 2" \
  "tap SetCampaignModeStatus" "tap UpdateUI.storyContent/2/2" \
  "expect active UpdateUI.LevelScreen true" "expect interactable UpdateUI.levelContent/5/5 false" \
  "expect active UpdateUI.levelContent/5/5/LockIcon true" \
  "expect color UpdateUI.levelContent/1/1/Stars/Star1 #FFC428FF" \
  "expect color UpdateUI.levelContent/1/1/Stars/Star2 #40454DFF" \
  "tap UpdateUI.levelContent/4/4" \
  "expect pref LastStoryIndex 2" "expect pref 2LastLevelIndex 4" "expect pref LevelToPlay 5" \
  "expect active Menu.loadingScreen true" "expect active Menu.menuScreen false" \
  "frames 10" "expect scene Story3Cut"

run buy-a-sidearm "pref set Cash int 1000" "scene load Menu" "frames 2" "tap GoToInventoryScreen" \
  "tap UpdateUI.inventoryContent/1/1" "expect text UpdateUI.gunPriceValue \"1000\"" \
  "tap ItemBuyFromInventory" "expect pref Cash 0" "expect pref ItemBuyStatus1 1" \
  "expect pref RFPSSecondaryWeapon 0" "expect active Menu.popUpSuccessfulScreen true" \
  "tap Menu.popUpSuccessfulScreen/Card/BackFromPopUpScreen" \
  "tap UpdateUI.inventoryContent/3/3" "tap ItemBuyFromInventory" "expect log \"Cash Is Low\"" \
  "expect active Menu.popUpInAppScreen true" "expect pref Cash 0"

run settings-change "scene load Menu" "frames 2" "tap GoToSettingScreen" \
  "tap UpdateUI.soundOn" "tap UpdateUI.musicOn" "tap UpdateUI.graphicHigh" "tap UpdateUI.autoFireOff" \
  "slider UpdateUI.aimSensitivity 0.95" "expect pref AIMSensitivity 0.9"
run settings-survive-a-restart "scene load Menu" "frames 2" "tap GoToSettingScreen" \
  "expect pref SoundOnOff 0" "expect pref MusicOnOff 0" "expect pref GraphicHighLow 0" \
  "expect pref AutoFireOnOff 1" "expect pref GlobalMusicVolume 0" \
  "expect active UpdateUI.soundOff true" "expect active UpdateUI.soundOn false" \
  "expect active UpdateUI.graphicLow true" "expect active UpdateUI.autoFireOn true" \
  "slider UpdateUI.aimSensitivity 0.02" "expect pref AIMSensitivity 0.1"

run back-key-and-links "ads fill interstitial off" "scene load Menu" "frames 2" \
  "tap GoToScoreScreen" "key escape" "expect active Menu.scoreScreen true" \
  "tap Menu.scoreScreen/TopBar/BackToMenuScreen" "key escape" "expect active Menu.exitScreen true" \
  "tap _No_ExitGame" "expect active Menu.menuScreen true" \
  "tap RateUs" "expect opened \"https://play.google.com/store/apps/details?id=com.tarnwick.sniper\"" \
  "tap PrivacyPolicy" "expect opened \"https://content.example/privacy-policy.html\""

# The whole way round: the game's own flow into the menu, a level row
# tapped, the story's cut-scene, then its level scene.
rm -rf "$data"
run menu-to-level "frames 3" "tap Personal" "ads fill interstitial off" "wait 12" "expect scene Menu" \
  "tap SetCampaignModeStatus" "tap UpdateUI.storyContent/0" "tap UpdateUI.levelContent/0" \
  "wait 2" "expect scene Story1Cut" "wait 13" "expect scene Story1" "expect pref LevelToPlay 1"

summary
