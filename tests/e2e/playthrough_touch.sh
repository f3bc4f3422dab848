#!/usr/bin/env bash
# Level 1 by touch alone, headless, from a fresh data folder: the consent,
# the menu, story and level, the pause button, the level won by dragging to
# look and tapping FIRE, the end screen and the menu again, every ad closed
# by a tap (tests/e2e/playthrough.py --input touch). Nothing but the
# driver's fingers: no mouse, no key, no operation invoked by name.
# Screenshots of each step: build/e2e-output/playthrough-touch/.
# usage: playthrough_touch.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
out=${TW_PLAYTHROUGH_OUT:-$(dirname "$bin")/e2e-output}/playthrough-touch
rm -rf "$out"
mkdir -p "$out"
python3 "$(dirname "${BASH_SOURCE[0]}")/playthrough.py" "$bin" "$out" --input touch
check "level 1 plays through by touch alone" [ $? -eq 0 ]
check "only fingers played it" bash -c "! grep -qE '^> (mouse|key|invoke|tap|ad |ads |player (aim|fire|hold-fire))' '$out/driver.log'"
check "the fingers tapped and dragged" grep -q '^> touch move' "$out/driver.log"
summary playthrough-touch
