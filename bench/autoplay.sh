#!/usr/bin/env bash
# The bot's whole campaign (35 levels x 2 modes) headless: game time played
# against wall time. Target: at least 1,000 times faster than the game time.
# usage: bench/autoplay.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
line=$("$build/tarnwick" --headless --autoplay --no-videos --data-dir "$data" 2>/dev/null | tail -n 1)
end=$(date +%s.%N)
echo "$line"
python3 - "$line" "$start" "$end" <<'PY'
import re, sys
m = re.search(r"([0-9.]+) s of game time in ([0-9.]+) s", sys.argv[1])
game, loop = float(m.group(1)), float(m.group(2))
whole = float(sys.argv[3]) - float(sys.argv[2])
print(f"game time {game:.0f} s, bot loop {loop:.2f} s ({game / loop:.0f}x), whole process {whole:.2f} s ({game / whole:.0f}x)")
PY
