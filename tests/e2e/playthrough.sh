#!/usr/bin/env bash
# A new player's first session in the real window: an X server of its own
# (Xvfb), the mouse and keys sent through it (xdotool), a fresh data folder
# and the shipped assets, from the consent panel to a won level, the next
# one, pause, the menu and the training (tests/e2e/playthrough.py).
# Screenshots of each step: build/e2e-output/playthrough-desktop/.
# usage: playthrough.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
out=${TW_PLAYTHROUGH_OUT:-$(dirname "$bin")/e2e-output}/playthrough-desktop
rm -rf "$out"
mkdir -p "$out"

# A display of our own, on the first free number the server finds.
exec 3<> >(:)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
display=""
for _ in $(seq 100); do
  read -r -t 0.1 display <&3 && break
done
if [ -z "$display" ]; then
  echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi

DISPLAY=:$display SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
  python3 "$(dirname "${BASH_SOURCE[0]}")/playthrough.py" "$bin" "$out" --input desktop
check "a person plays the first session through the window" [ $? -eq 0 ]
check "the desktop run was a window, not the headless fallback" bash -c "! grep -q 'running headless instead' '$out/game.err'"
check "the interstitial was drawn and closed by its control" ls "$out"/*-ad-interstitial-closable.png
summary playthrough
