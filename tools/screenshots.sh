#!/usr/bin/env bash
# Remakes docs/screenshots/: each story's first level, the sniper scope, the
# carbine's red dot, the HUD in a fight, for touch and for the mouse, the
# menu and its inventory, an interstitial and a rewarded video, the
# training's first step, the controls settings and the key hints, and an
# enemy about 60 m out on high and low graphics, drawn by the game itself
# through the script driver's `screenshot` (headless, in an offscreen GL
# context).
# usage: tools/screenshots.sh [TARNWICK]   (default build/tarnwick)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/tarnwick}
out=docs/screenshots
size=(960 540)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {  # name, scene ('' for the normal start), then script lines
  local name=$1 scene=$2; shift 2
  local args=(--headless --data-dir "$work/$name" --script "$work/$name.tws")
  [ -n "$scene" ] && args+=(--scene "$scene")
  printf '%s\n' "$@" "window size ${size[*]}" "screenshot $out/$name.png" >"$work/$name.tws"
  if "$bin" "${args[@]}" >"$work/$name.out" 2>"$work/$name.err"; then
    echo "$out/$name.png"
  else
    echo "failed: $name" >&2; grep -v '^\[info\]' "$work/$name.err" | tail -3 >&2; return 1
  fi
}

# Past the consent (no ads over the level), into the level, settled.
enter=("frames 2" "tap Random" "pref set TwControlsHintShown int 1" "ads fill interstitial off" "wait 2.5" "frames 30")
# A level as the player first sees it, before its guards have opened fire.
first=("frames 2" "tap Random" "ads fill interstitial off" "wait 2.1" "frames 6")

# Each story's own first level: the selection the menu would have stored.
for n in 1 2 3 4 5; do
  shot "story$n" "Story$n" "frames 2" "pref set LastStoryIndex int $((n - 1))" "pref set TwControlsHintShown int 1" \
    "${first[@]}"
done
# A sniper rifle (the Longbow, 4x) raised to the eye with the right button.
# (Set after the first-run values are written, before the level reads it.)
shot scope Story1 "frames 2" "pref set RFPSPrimaryWeapon int 7" "${enter[@]}" "player aim 0 NeckHead" \
  "mouse click right" "frames 20" "player view"
# The starting carbine raised to its red dot on the first rifleman.
shot carbine-sight Story1 "${enter[@]}" "player aim 0 Spine" "mouse click right" "frames 20" "player view"
# A fight: a hit on the first rifleman, the hit marker up, the enemies alerted.
shot hud Story1 "${enter[@]}" "player aim 0 Spine" "player fire" "frames 3"
# The HUD as a phone player sees it (a finger on the free area shows the
# on-screen controls) and as a desktop player does (the mouse moved: none).
shot hud-touch Story1 "${enter[@]}" "touch down 1 640 470" "touch up 1 640 470" "frames 2"
shot hud-mouse Story1 "${enter[@]}" "mouse move 40 0" "frames 2"
shot menu "" "frames 2" "tap Random" "wait 8" "expect scene Menu" "frames 10"
# The inventory's detail panel, one press back from the first weapon: the
# last card, scrolled into view.
shot inventory "" "frames 2" "tap Random" "wait 8" "expect scene Menu" "mouse click GoToInventoryScreen" "frames 5" \
  "mouse click PreviousInventoryWeapon" "frames 10"
# The menu with a gamepad: its focus moved down from CAMPAIGN once.
shot gamepad-focus "" "gamepad stick left 0 0" "frames 2" "tap Random" "wait 8" "expect scene Menu" "frames 10" \
  "gamepad button dpdown" "frames 10"
# The interstitial the play button shows, once its close control is up.
shot interstitial "" "frames 2" "tap Personal" "wait 8" "expect scene Menu" "mouse click SetCampaignModeStatus" \
  "frames 10" "tap UpdateUI.storyContent/0" "frames 10" "tap UpdateUI.levelContent/0" "frames 2" \
  "expect ad interstitial" "wait 3.1"
# A rewarded video a third of the way in: the health pack on offer, taken.
shot rewarded Story1 "${enter[@]}" "wait 3" "player hp 20" "frames 2" "key h" "frames 2" "mouse click YesShowMeAd" \
  "frames 2" "expect ad rewarded" "wait 5"
# The training's first step, for the mouse and keys, with its target.
shot training Training "frames 2" "tap Random" "wait 4" "expect active Step1 true" "wait 0.5"
# The controls settings, and the controls named in the pause screen and in
# a fresh install's first seconds of its first level.
shot settings-controls "" "frames 2" "tap Random" "wait 8" "expect scene Menu" "frames 2" \
  "tap GoToSettingScreen" "tap Menu.settingScreen/ControlsTab" "frames 2"
shot key-hints Story1 "${first[@]}" "expect active FirstLevelKeyHints true"
shot pause-controls Story1 "${enter[@]}" "key escape" "frames 2"
# A rifleman 57 m out in the open on the fifth desert level, just off the
# crosshair, at 1280 x 800 on high and on low graphics.
size=(1280 800)
far=("frames 2" "pref set LastStoryIndex int 0" "pref set 0LastLevelIndex int 4" "pref set LevelToPlay int 5"
  "pref set TwControlsHintShown int 1"
  "${first[@]}" "player aim 4 Spine" "mouse move -45 0" "frames 1")
shot enemy-60m-high Story1 "${far[@]}"
shot enemy-60m-low Story1 "${far[@]}" "pref set GraphicHighLow int 0" "frames 1"
