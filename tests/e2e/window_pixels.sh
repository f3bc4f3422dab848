#!/usr/bin/env bash
# What the window shows, read from the game's own screenshots: the
# crosshair at the screen's centre, the pause screen's title in ink where
# its rectangle is, and a real (offscreen) SDL window drawing the level as
# the headless frame shows it.
# usage: window_pixels.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
probe=("python3" "$src/tests/e2e/png_probe.py")
# This script's runs start past the consent in a level of story 1.
run() {  # name, then script lines (a level of story 1, past the consent)
  local name=$1; shift
  printf '%s\n' "frames 2" "tap Random" "ads fill interstitial off" "wait 2.5" "expect scene Story1" \
    "$@" >"$work/$name.tws"
  "$bin" --headless --data-dir "$work/$name" --scene Story1 --script "$work/$name.tws" \
    >"$work/$name.out" 2>"$work/$name.err" || { fail "$name"; grep -v '^\[info\]' "$work/$name.err" | tail -3; }
}

# The crosshair: hiding the player's overlays changes pixels near the centre
# and nowhere else (no frame runs between the two shots).
run crosshair "window size 1280 720" "frames 10" "screenshot $work/with.png" "invoke GameController PlayerUiDisable" \
  "screenshot $work/without.png"
read -r n x0 y0 x1 y1 < <("${probe[@]}" diff "$work/with.png" "$work/without.png")
if [ "${n:-0}" -lt 8 ]; then
  fail "no crosshair to see ($n pixels changed)"
elif [ "$x0" -lt 600 ] || [ "$x1" -gt 680 ] || [ "$y0" -lt 320 ] || [ "$y1" -gt 400 ]; then
  fail "the crosshair is not at the centre: $x0,$y0 .. $x1,$y1"
fi

# The pause screen's title, "PAUSED" (600 x 80 at 200 above the centre of a
# 1280 x 720 canvas, lower by the level's banner strip when one shows), has
# ink inside its rectangle.
run pause "window size 1280 720" "key escape" "frames 2" "expect active gamePauseScreen true" "screenshot $work/pause.png" \
  "query place GameController/Canvas/gamePauseScreen/Title"
read -r cx cy < <(sed -n 's/^query place .* -> \([0-9.]*\) \([0-9.]*\)$/\1 \2/p' "$work/pause.out")
cy=${cy%.*}
ink=$("${probe[@]}" ink "$work/pause.png" 440 $((cy - 35)) 840 $((cy + 35)))
[ "${ink:-0}" -gt 300 ] || fail "the pause title has no ink ($ink pixels)"
blank=$("${probe[@]}" ink "$work/pause.png" 40 640 240 700)
[ "${blank:-0}" -lt 50 ] || fail "the pause shade is not plain ($blank pixels stand out)"

# A real SDL window on the offscreen driver draws the same level.
printf '%s\n' "frames 2" "tap Random" "ads fill interstitial off" "wait 2.5" "window size 640 400" "frames 5" \
  "screenshot $work/window.png" >"$work/window.tws"
if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/window" --scene Story1 \
    --script "$work/window.tws" >/dev/null 2>"$work/window.err"; then
  [ "$("${probe[@]}" size "$work/window.png")" = "640x400" ] || fail "the window's shot is not 640x400"
  sky=$("${probe[@]}" ink "$work/window.png" 0 0 640 400)
  [ "${sky:-0}" -gt 1000 ] || fail "the window shows a plain colour"
  # The headless frame of the same start: the same sky and ground.
  run headless "window size 640 400" "frames 5" "screenshot $work/headless.png"
  for at in "320 30" "320 330"; do
    read -r r1 g1 b1 < <("${probe[@]}" pixel "$work/window.png" $at)
    read -r r2 g2 b2 < <("${probe[@]}" pixel "$work/headless.png" $at)
    for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do
      [ "${d#-}" -le 24 ] || { fail "window and headless differ at $at: $r1,$g1,$b1 vs $r2,$g2,$b2"; break; }
    done
  done
else
  fail "windowed run"; tail -3 "$work/window.err"
fi

[ $fails -eq 0 ] && echo "window pixels: all passed"
exit $fails
