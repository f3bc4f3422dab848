#!/usr/bin/env bash
# The bot's whole campaign (35 levels x 2 modes) headless: game time played
# against wall time, and against CPU time (which a busy machine does not
# inflate), with the machine's load average beside them, since other work
# on the machine slows the wall figure. Target: at least 2,000 times faster
# than the game time on an otherwise idle machine.
# usage: bench/autoplay.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 - "$build/tarnwick" "$data" <<'PY'
import os, re, resource, subprocess, sys, time
load_before = os.getloadavg()[0]
start = time.monotonic()
out = subprocess.run([sys.argv[1], "--headless", "--autoplay", "--no-videos", "--data-dir", sys.argv[2]],
                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
wall = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = usage.ru_utime + usage.ru_stime
line = out.strip().splitlines()[-1]
print(line)
game = float(re.search(r"([0-9.]+) s of game time", line).group(1))
print(f"game time {game:.0f} s; wall {wall:.2f} s ({game / wall:.0f}x); cpu {cpu:.2f} s ({game / cpu:.0f}x); "
      f"peak memory {usage.ru_maxrss / 1024:.0f} MB; load average {load_before:.2f} before, "
      f"{os.getloadavg()[0]:.2f} after; target 2000x")
PY
