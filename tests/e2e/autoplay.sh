#!/usr/bin/env bash
# The autoplay bot from the outside: from an empty data folder it wins
# every level of both modes without a video and reports each; stopped
# half way, a second run goes on from where the store stands.
# usage: autoplay.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

if ! "$bin" --headless --autoplay --no-videos --data-dir "$work/full" --report "$work/full.csv" >"$work/full.out" 2>"$work/full.err"; then
  fail "the full campaign was not won"; tail -5 "$work/full.out"
fi
python3 - "$work/full.csv" <<'PY' || fails=$((fails + 1))
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
won = {(r["story"], r["level"], r["mode"]) for r in rows if r["result"] == "won"}
assert len(won) == 70, f"{len(won)} levels won, not 70"
for r in rows:
    assert r["mode"] in ("campaign", "sniper") and 1 <= int(r["stars"]) + (r["result"] == "lost") <= 3, r
    assert 0 <= float(r["accuracy"]) <= 100, r
PY
lines=$(grep -c '^story ' "$work/full.out")
rows=$(($(wc -l <"$work/full.csv") - 1))
[ "$lines" -eq "$rows" ] || fail "$lines printed lines but $rows report rows"

# Stopped after about a third of the campaign, then run again.
"$bin" --headless --autoplay --no-videos --frames 60000 --data-dir "$work/part" --report "$work/a.csv" >/dev/null 2>&1
"$bin" --headless --autoplay --no-videos --data-dir "$work/part" --report "$work/b.csv" >/dev/null 2>&1 || fail "the second run did not finish the campaign"
python3 - "$work/a.csv" "$work/b.csv" <<'PY' || fails=$((fails + 1))
import csv, sys
a = list(csv.DictReader(open(sys.argv[1])))
b = list(csv.DictReader(open(sys.argv[2])))
done = {(r["story"], r["level"], r["mode"]) for r in a if r["result"] == "won"}
assert done, "the first run won nothing"
again = {(r["story"], r["level"], r["mode"]) for r in b} & done
assert not again, f"replayed levels already won: {sorted(again)[:3]}"
assert len(done | {(r["story"], r["level"], r["mode"]) for r in b if r["result"] == "won"}) == 70
PY

"$bin" --headless --report x.csv >/dev/null 2>&1; [ $? -eq 64 ] || fail "--report without --autoplay is not a usage error"
echo "$fails failed"
[ $fails -eq 0 ]
