#!/usr/bin/env bash
# The campaign's difficulty curve as the autoplay bot meets it: in both
# modes the stories' average time left and hit points left fall from the
# first story to the last, and no level is a cliff that takes many tries.
# usage: difficulty_curve.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
if ! "$bin" --headless --autoplay --no-videos --data-dir "$work/data" --report "$work/r.csv" >"$work/out" 2>&1; then
  echo "FAIL: the campaign was not won"; tail -5 "$work/out"; exit 1
fi
python3 - "$work/r.csv" <<'PY'
import csv, sys
from collections import Counter, defaultdict
rows = list(csv.DictReader(open(sys.argv[1])))
ok = True
for mode in ("campaign", "sniper"):
    won = [r for r in rows if r["mode"] == mode and r["result"] == "won"]
    for field in ("time_left", "hp_left"):
        per = defaultdict(list)
        for r in won:
            per[int(r["story"])].append(float(r[field]))
        stories = sorted(per)
        means = [sum(per[s]) / len(per[s]) for s in stories]
        # The trend over the stories (least squares slope) and its ends.
        n = len(means)
        mx, my = sum(stories) / n, sum(means) / n
        slope = sum((x - mx) * (y - my) for x, y in zip(stories, means)) / sum((x - mx) ** 2 for x in stories)
        print(mode, field, " ".join(f"{m:.1f}" for m in means), f"slope {slope:.2f}")
        if not (slope < 0 and means[-1] < means[0]):
            print(f"FAIL: {mode} {field} does not fall over the stories"); ok = False
    tries = Counter((r["story"], r["level"]) for r in rows if r["mode"] == mode)
    worst = max(tries.values())
    if worst > 3:
        print(f"FAIL: a {mode} level took {worst} tries"); ok = False
    if sum(tries.values()) - len(tries) > len(tries) // 5:
        print(f"FAIL: {mode} needed {sum(tries.values()) - len(tries)} retries over {len(tries)} levels"); ok = False
sys.exit(0 if ok else 1)
PY
