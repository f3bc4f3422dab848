#!/usr/bin/env bash
# A first session with a gamepad alone (tests/e2e/gamepad.py): from a fresh
# data folder through the consent, menu, story and level lists into level 1,
# won with the right stick and trigger, every ad closed with the pad. The
# pad is SDL's virtual gamepad, headless (SDL's controllers without video)
# and in a window on SDL's offscreen driver (the window backend's own event
# loop). Screenshots: build/e2e-output/gamepad-{headless,window}/.
# usage: gamepad_play.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
root=${TW_PLAYTHROUGH_OUT:-$(dirname "$bin")/e2e-output}
here=$(dirname "${BASH_SOURCE[0]}")
# Only the pad plays: no click, key, tap or operation by name, no ad closed from outside.
no_shortcut() { ! grep -qE '^> (mouse|key|invoke|tap|ad |ads |player (aim|fire|hold-fire))' "$1/driver.log"; }

out=$root/gamepad-headless
rm -rf "$out" && mkdir -p "$out"
python3 "$here/gamepad.py" "$bin" "$out"
check "level 1 is won with the gamepad alone, headless" [ $? -eq 0 ]
check "the headless run took no shortcut past the pad" no_shortcut "$out"

out=$root/gamepad-window
rm -rf "$out" && mkdir -p "$out"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 python3 "$here/gamepad.py" "$bin" "$out" --windowed
check "level 1 is won with the gamepad alone, in a window" [ $? -eq 0 ]
check "the windowed run had its window" bash -c "! grep -q 'running headless instead' '$out/game.err'"
check "the windowed run took no shortcut past the pad" no_shortcut "$out"
summary gamepad
