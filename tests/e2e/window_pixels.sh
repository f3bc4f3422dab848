#!/usr/bin/env bash
# What the window shows, read from the game's own screenshots: a real
# (offscreen) SDL window draws the level, and what it shows matches the
# headless offscreen frame.
# usage: window_pixels.sh TARNWICK SOURCE_DIR
set -uo pipefail
bin=$1
src=$2
probe=("python3" "$src/tests/e2e/png_probe.py")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
run() {  # name, then script lines (a level of story 1, past the consent)
  local name=$1; shift
  printf '%s\n' "frames 2" "tap Random" "ads fill interstitial off" "wait 2.5" "expect scene Story1" \
    "$@" >"$work/$name.tws"
  "$bin" --headless --data-dir "$work/$name" --scene Story1 --script "$work/$name.tws" \
    >"$work/$name.out" 2>"$work/$name.err" || { fail "$name"; grep -v '^\[info\]' "$work/$name.err" | tail -3; }
}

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
