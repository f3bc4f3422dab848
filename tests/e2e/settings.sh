#!/usr/bin/env bash
# The settings a desktop player looks for, from the outside: a control
# rebound by pressing the new key and kept in input.map across runs, a
# clash named, the ads consent changed after the first answer and kept.
# usage: settings.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
data=$work/data
jump="Menu.settingScreen/Card/ControlsPage/bindingContentView/bindingContent/Row4"

run rebind-jump "frames 3" "tap Random" "ads fill interstitial off" "scene load Menu" "frames 2" \
  "tap GoToSettingScreen" "tap Menu.settingScreen/ControlsTab" \
  "expect text $jump/Key/Text \"Space\"" "tap $jump/Key" "expect text $jump/Key/Text \"Press a key\"" \
  "key j" "expect text $jump/Key/Text \"J\"" "expect text $jump/Conflict \"\""
check "input.map holds the new key" grep -qx "jump = J, Pad A" "$data/input.map"

run rebinding-survives-a-restart "ads fill interstitial off" "scene load Menu" "frames 2" \
  "tap GoToSettingScreen" "tap Menu.settingScreen/ControlsTab" "expect text $jump/Key/Text \"J\"" \
  "tap $jump/Key" "key r" "expect text $jump/Conflict \"Also Reload\"" \
  "tap Menu.settingScreen/Card/ControlsPage/ResetControls" "expect text $jump/Key/Text \"Space\""
check "reset writes the defaults" grep -qx "jump = Space, Pad A" "$data/input.map"

run consent-changed "ads fill interstitial off" "scene load Menu" "frames 2" "expect pref ads.consent 0" \
  "tap GoToSettingScreen" "tap Menu.settingScreen/PrivacyTab" \
  "tap Menu.settingScreen/Card/PrivacyPage/PersonalisedAds" "expect pref ads.consent 1" \
  "expect log \"ads: consent recorded: personalised ads\""
run consent-kept "ads fill interstitial off" "scene load Menu" "frames 2" "expect pref ads.consent 1" \
  "tap GoToSettingScreen" "tap Menu.settingScreen/PrivacyTab" \
  "expect text Menu.settingScreen/Card/PrivacyPage/consent \"Personalised ads: chosen for you from how you use apps.\""

summary settings
