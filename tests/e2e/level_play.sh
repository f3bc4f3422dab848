#!/usr/bin/env bash
# A level played through the binary: won by head shots, lost under fire,
# and saved once by a rewarded video.
# usage: level_play.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
fresh_data=1  # each run gets a fresh data folder

start=("frames 2" "tap Personal" "pref set LevelToPlay int 1" "scene load Story1" "frames 2")
shoot() { echo "player aim $1 NeckHead"; echo "player fire"; echo "frames 30"; }

# Story 1, level 1: three riflemen. 120 s limit, 400 cash and 3 medals of
# reward; three head shots at full health with ~119 s left pay
# 400 + 110 + 100 + 30 = 640 cash and 3 stars.
run complete-by-head-shots "${start[@]}" \
  "expect text levelTimeText \"02:00\"" "expect text TotalEnemyCountText \"3 / 3\"" \
  "$(for i in 0 1; do shoot $i; done | tr '\n' '\v')" "player aim 2 NeckHead" "player fire" \
  "wait 1.95" "expect text TotalEnemyCountText \"0 / 3\"" "expect active gameCompleteScreen false" \
  "wait 0.05" "expect active gameCompleteScreen true" "expect timescale 0" \
  "expect pref 0StoryLevelCompleted 1" "expect pref 0StoryLevelStars0 3" "expect pref Star 3" \
  "expect pref Cash 1140" "expect pref Medal 8" \
  "expect pref TotalEnemyKillShot 3" "expect pref TotalEnemyKillHeadShot 3" \
  "expect field GameController totalBouns 640"

run stand-still-under-fire "${start[@]}" "wait 130" \
  "expect active gameFailScreen true" "expect timescale 0" "expect pref TotalEnemyKillShot 0"

run saved-once-by-a-video "frames 2" "tap Personal" "ads fill rewarded on" "pref set LevelToPlay int 1" \
  "scene load Story1" "wait 10" "expect field GameController levelTime 110" \
  "player damage 500" "frames 1" "expect active gameLavelSaveRewardedVideoScreen true" "expect timescale 0" \
  "tap ShowLevelSaveAds" "ad finish" "frames 1" \
  "expect field GameController levelTime 200" "expect field GameController checkForTimeFail true" \
  "tap Close_RewardedVideoSuccessScreen" "expect timescale 1" "expect active gameControllerUi true" \
  "player damage 500" "wait 2.1" "expect active gameFailScreen true"

summary
