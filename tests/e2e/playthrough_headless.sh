#!/usr/bin/env bash
# The same first session as playthrough.sh, headless, with the game's own
# input commands only (mouse click, mouse move, key): no operation invoked by
# name, no ad closed or filled from outside.
# Screenshots of each step: build/e2e-output/playthrough-headless/.
# usage: playthrough_headless.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
out=${TW_PLAYTHROUGH_OUT:-$(dirname "$bin")/e2e-output}/playthrough-headless
rm -rf "$out"
mkdir -p "$out"
python3 "$(dirname "${BASH_SOURCE[0]}")/playthrough.py" "$bin" "$out" --input script
check "the first session plays through headless" [ $? -eq 0 ]
check "it took no shortcut past the game" bash -c "! grep -qE '^> (invoke|tap|ad |ads |player (aim|fire|hold-fire))' '$out/driver.log'"
summary playthrough-headless
