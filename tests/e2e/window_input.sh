#!/usr/bin/env bash
# Input, window and sound driven end to end through the binary: keys and
# the mouse reach the level, focus loss pauses it, screenshots are PNGs of
# the window's size, what plays can be listed; and a windowed run on SDL's
# offscreen driver keeps its window size in the store.
# usage: window_input.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
# This script's runs start in a level and may look for an output line.
run() {  # name, expected-output-pattern ('' for none), then script lines
  local name=$1 want=$2; shift 2
  printf '%s\n' "$@" >"$work/$name.tws"
  if ! "$bin" --headless --data-dir "$work/$name" --scene Story1 --script "$work/$name.tws" \
      >"$work/$name.out" 2>"$work/$name.err"; then
    echo "FAIL: $name"; grep -v '^\[info\]' "$work/$name.err" | tail -3; fails=$((fails + 1)); return
  fi
  if [ -n "$want" ] && ! grep -qE "$want" "$work/$name.out"; then
    echo "FAIL: $name: no line matching /$want/"; tail -5 "$work/$name.out"; fails=$((fails + 1))
  fi
}
png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }

# --scene: the splash and its consent first, then the level.
# No interstitial on pausing, so the pause screen is what is up.
start=("frames 2" "expect scene Splash" "tap Random" "ads fill interstitial off" "wait 2.5" "expect scene Story1"
  "frames 2")

# The mouse turns the view while play is on (0.1 degree a pixel at the
# default sensitivity); with the pause screen up it moves the pointer.
run mouse-look 'player view -> yaw 10\.0' "${start[@]}" "mouse move 100 0" "frames 1" "player view" \
  "key escape" "frames 1" "mouse move 100 0" "player view"
grep -q 'mouse move 100 0 -> pointer at' "$work/mouse-look.out" || { echo "FAIL: cursor not freed by pause"; fails=$((fails+1)); }

# Esc pauses a level and resumes it; losing focus pauses; over the pause
# screen it changes nothing.
run pause-keys '' "${start[@]}" "key escape" "frames 1" "expect timescale 0" "expect active gamePauseScreen true" \
  "key escape" "frames 1" "expect timescale 1" "expect active gamePauseScreen false" \
  "window focus off" "frames 1" "expect active gamePauseScreen true" "window focus on" \
  "window focus off" "frames 2" "expect active gamePauseScreen true" "expect timescale 0"

# Clicks go where the widgets are drawn: the pause screen's RESUME button;
# the HUD's pause button (the on-screen controls shown always, as a player
# may choose) while Alt frees the captured mouse (without it the mouse is
# looking, and a click at a widget is refused).
run clicks '' "pref set TwOnScreenControls int 1" "${start[@]}" "key escape" "expect active gamePauseScreen true" \
  "mouse click ResumeGame" "frames 1" "expect timescale 1" "frames 1" "key left_alt down" "frames 1" \
  "mouse click PauseGame" "key left_alt up" "frames 1" "expect active gamePauseScreen true"
printf '%s\n' "${start[@]}" "mouse click PauseGame" >"$work/captured.tws"
if "$bin" --headless --data-dir "$work/captured" --scene Story1 --script "$work/captured.tws" >/dev/null 2>"$work/captured.err" \
    || ! grep -q 'the mouse is captured' "$work/captured.err"; then
  echo "FAIL: a click at a widget while the mouse looks was not refused"; fails=$((fails+1))
fi

# A touch shows the on-screen controls and leaves the cursor free: a mouse
# click then presses the pause button, and the mouse in use hides them again.
run touch-then-mouse '' "${start[@]}" "expect active TouchControls false" "touch down 1 640 470" \
  "touch up 1 640 470" "frames 1" "expect active TouchControls true" "mouse click PauseGame" "frames 1" \
  "expect active gamePauseScreen true" "key escape" "frames 2" "expect timescale 1" \
  "expect active TouchControls false"

# F switches auto-fire (and stores it); H takes the health pack on offer,
# which asks first and frees the cursor for the answer.
run f-and-h '' "${start[@]}" "key f" "expect pref AutoFire 1" "key f" \
  "expect pref AutoFire 0" "key h" "expect timescale 1" "ads fill rewarded on" "player hp 20" "frames 2" \
  "expect active freeHealthButton true" "key h" "expect active ConfirmationScreen true" "expect timescale 0" \
  "frames 1" "mouse move 10 0"
grep -q 'mouse move 10 0 -> pointer at' "$work/f-and-h.out" || { echo "FAIL: cursor not freed by the offer"; fails=$((fails+1)); }

# R reloads (its sound plays), the shot's own sound plays, and WASD walks.
run reload-and-sounds 'ShotRifle sound volume' "${start[@]}" "player fire" "frames 1" "sounds" \
  "expect playing Reload false" "key r" "frames 1" "expect playing Reload true" \
  "expect playing StoryMusic0 true"

# Enemy fire is heard quieter than the player's own shots, and the sound
# setting silences it too.
listen=("wait 4"); for i in $(seq 12); do listen+=("frames 15" "sounds"); done
run enemy-fire 'ShotRifle sound volume 0\.[0-9]*[1-9]' "${start[@]}" "${listen[@]}"
run sound-setting-off '' "pref set GlobalSoundsVolume float 0" "${start[@]}" "${listen[@]}"
if ! grep -q 'ShotRifle sound volume 0.00' "$work/sound-setting-off.out" \
    || grep -qE 'ShotRifle sound volume (0\.[0-9]*[1-9]|1)' "$work/sound-setting-off.out"; then
  echo "FAIL: enemy fire heard with the sound setting off"; grep ShotRifle "$work/sound-setting-off.out"; fails=$((fails+1))
fi

# A held key walks the player (4 m/s from z = -32).
run walk 'at 0\.00,1\.60,-2[0-9]\.' "${start[@]}" "key w down" "wait 1" "key w up" "frames 1" "player view"

# Screenshots: PNGs at the window's size.
run shots '' "${start[@]}" "window size 320 200" "screenshot $work/small.png" "window size 64 48" \
  "screenshot $work/tiny.png"
[ "$(png_size "$work/small.png" 2>/dev/null)" = "320x200" ] || { echo "FAIL: small.png is not 320x200"; fails=$((fails+1)); }
[ "$(png_size "$work/tiny.png" 2>/dev/null)" = "64x48" ] || { echo "FAIL: tiny.png is not 64x48"; fails=$((fails+1)); }

# F12 saves a screenshot into the data folder.
run f12 '' "${start[@]}" "window size 200 120" "key f12" "expect log \"screenshot saved to\""
shot=$(ls "$work/f12"/screenshot-*.png 2>/dev/null | head -1)
[ -n "$shot" ] && [ "$(png_size "$shot")" = "200x120" ] || { echo "FAIL: F12 left no 200x120 screenshot in the data folder"; fails=$((fails+1)); }

# Bad arguments fail the script with a reason.
printf 'key nosuchkey\n' >"$work/bad.tws"
if "$bin" --headless --data-dir "$work/bad" --script "$work/bad.tws" >/dev/null 2>"$work/bad.err"; then
  echo "FAIL: an unknown key passed"; fails=$((fails+1))
fi
grep -q 'script:1:' "$work/bad.err" || { echo "FAIL: no script error line for a bad key"; fails=$((fails+1)); }

# Windowed, on SDL's offscreen driver: the window's size is what the store
# keeps for the next start.
printf '%s\n' "frames 3" "window size 800 600" "frames 2" "screenshot $work/win.png" >"$work/win.tws"
if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/win" --script "$work/win.tws" \
    >"$work/win.out" 2>"$work/win.err"; then
  [ "$(png_size "$work/win.png" 2>/dev/null)" = "800x600" ] || { echo "FAIL: windowed shot is not 800x600"; fails=$((fails+1)); }
  "$bin" prefs dump --data-dir "$work/win" | grep -q $'^TwWindowWidth\tint\t800$' \
    || { echo "FAIL: window width not kept"; fails=$((fails+1)); }
else
  echo "FAIL: windowed run"; tail -3 "$work/win.err"; fails=$((fails+1))
fi

# Windowed fingers are SDL's own finger events: the first touch shows the
# on-screen controls, a drag across the free area turns the view, and the
# mouse made from it is no click.
printf '%s\n' "${start[@]}" "player view" "touch down 1 640 470" "frames 2" "expect active TouchControls true" \
  "touch move 1 690 470" "frames 1" "touch move 1 740 470" "frames 1" "touch up 1 740 470" "frames 2" \
  "player view" "expect active gamePauseScreen false" >"$work/wtouch.tws"
if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/wtouch" --scene Story1 \
    --script "$work/wtouch.tws" >"$work/wtouch.out" 2>"$work/wtouch.err"; then
  python3 - "$work/wtouch.out" <<'PY' || { echo "FAIL: a windowed drag did not turn the view"; grep 'player view' "$work/wtouch.out"; fails=$((fails+1)); }
import re, sys
yaws = [float(m) for m in re.findall(r"player view -> yaw (\S+)", open(sys.argv[1]).read())]
sys.exit(0 if len(yaws) == 2 and abs(yaws[1] - yaws[0]) > 3 else 1)
PY
else
  echo "FAIL: windowed touch run"; tail -3 "$work/wtouch.err"; fails=$((fails+1))
fi

# No display at all: one line, then the headless game.
if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$work/nodisplay" --frames 3 \
    >/dev/null 2>"$work/nodisplay.err"; then
  [ "$(grep -c 'running headless instead' "$work/nodisplay.err")" = "1" ] || { echo "FAIL: no-display line"; cat "$work/nodisplay.err"; fails=$((fails+1)); }
  if grep -v '^\[' "$work/nodisplay.err" | grep -vq 'running headless instead'; then
    echo "FAIL: more than one line without a display"; cat "$work/nodisplay.err"; fails=$((fails+1))
  fi
else
  echo "FAIL: no-display run"; fails=$((fails+1))
fi

[ $fails -eq 0 ] && echo "window and input: all passed"
exit $fails
