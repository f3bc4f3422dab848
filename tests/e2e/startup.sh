#!/usr/bin/env bash
# The binary from the outside: first run, second run, bad content, a busy
# data folder, a damaged store, bad command lines and scripts.
# usage: startup.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

# First run seeds exactly the fourteen first-run keys (play time has its
# first minute already), and the ads facade's three start-up flags.
data=$work/data
"$bin" --headless --data-dir "$data" --frames 5 2>"$work/run1.err"
check "first run exits 0" [ $? -eq 0 ]
"$bin" prefs dump --data-dir "$data" >"$work/dump1"
cat >"$work/want1" <<'WANT'
Armor	int	2
Cash	int	500
FirstRun	int	1
FirstRunComplete	int	1
GameFirstRun	int	1
GamePlayTime	int	60
Grenade	int	5
ItemBuyStatus0	int	1
LongestShot	float	0
Medal	int	5
RFPSPrimaryWeapon	int	2
RFPSSecondaryWeapon	int	-1
RunTraining	int	1
ShotAccuracy	float	0
Star	int	0
TotalEnemyKillHeadShot	int	0
TotalEnemyKillShot	int	0
WANT
check "first run holds the first-run values and nothing else" diff "$work/want1" "$work/dump1"
check "first run logs the seeding" grep -q "first run: stored settings seeded" "$data/log.txt"

# A second run writes none of them again.
cat >"$work/second.tws" <<'SCRIPT'
frames 3
expect pref Cash 777
expect pref Star 4
SCRIPT
printf 'pref set Cash int 777\npref set Star int 4\n' >"$work/set.tws"
"$bin" --headless --data-dir "$data" --script "$work/set.tws" >/dev/null 2>&1
"$bin" --headless --data-dir "$data" --script "$work/second.tws" >"$work/run2.out" 2>"$work/run2.err"
check "second run keeps the stored values" [ $? -eq 0 ]
check "second run does not seed again" bash -c "! grep -q 'stored settings seeded' '$work/run2.err'"

# Bad content stops the start with exit 2 and one clear line.
cp -r "$src/assets" "$work/assets"
python3 - "$work/assets/content/stories.json" <<'PY'
import json, sys
p = sys.argv[1]
d = json.load(open(p))
d["allStoryInformation"][2]["allLevelInformation"][4]["timeToCompleteLevel"] = -5
json.dump(d, open(p, "w"))
PY
"$bin" --headless --data-dir "$work/d2" --assets "$work/assets" --frames 1 2>"$work/bad.err"
check "bad content exits 2" [ $? -eq 2 ]
check "bad content names file and path" grep -q "^content/stories.json: allStoryInformation\[2\].allLevelInformation\[4\].timeToCompleteLevel: " "$work/bad.err"

# The campaign rules are checked again once the content changes, even on a
# data folder whose earlier start recorded them passed; unchanged content
# keeps the record as it was.
cp -r "$src/assets" "$work/assets3"
"$bin" --headless --data-dir "$work/d4" --assets "$work/assets3" --frames 1 2>/dev/null
check "a start records the campaign rules passed" [ -s "$work/d4/content-rules-checked.txt" ]
cp "$work/d4/content-rules-checked.txt" "$work/rules1"
"$bin" --headless --data-dir "$work/d4" --assets "$work/assets3" --frames 1 2>/dev/null
check "unchanged content starts again" [ $? -eq 0 ]
check "unchanged content keeps the record" cmp -s "$work/rules1" "$work/d4/content-rules-checked.txt"
# A sidearm that reaches no enemy: every file still reads, only the rule breaks.
sed -i '0,/"range": 50,/s//"range": 2,/' "$work/assets3/kit/weapon_order.json"
"$bin" --headless --data-dir "$work/d4" --assets "$work/assets3" --frames 1 2>"$work/rules.err"
check "a broken campaign rule after a passed start exits 2" [ $? -eq 2 ]
check "the broken rule names its file and field" \
  grep -q "^kit/weapon_order.json: weapons\[0\].range: P9 Sidearm's 2 m reaches no enemy" "$work/rules.err"
check "a failed check leaves the old record" cmp -s "$work/rules1" "$work/d4/content-rules-checked.txt"

# A number beyond a double's range is bad content too, not an abort.
cp -r "$src/assets" "$work/assets2"
printf '1e999' >"$work/assets2/content/tips.json"
"$bin" --headless --data-dir "$work/d2" --assets "$work/assets2" --frames 1 2>"$work/overflow1.err"
check "1e999 as a whole file exits 2" [ $? -eq 2 ]
check "1e999 names its file" grep -q "^content/tips.json: \\$: number overflow" "$work/overflow1.err"
cp "$src/assets/content/tips.json" "$work/assets2/content/tips.json"
sed -i 's/"reward": 5$/"reward": 1e400/' "$work/assets2/content/quests.json"
"$bin" --headless --data-dir "$work/d2" --assets "$work/assets2" --frames 1 2>"$work/overflow2.err"
check "a reward of 1e400 exits 2" [ $? -eq 2 ]
check "1e400 names its file" grep -q "^content/quests.json: \\$: number overflow" "$work/overflow2.err"

# A data folder held by another copy of the game refuses to start (exit 3).
mkdir -p "$work/busy"
flock "$work/busy/.lock" "$bin" --headless --data-dir "$work/busy" --frames 1 2>"$work/busy.err"
check "busy data folder exits 3" [ $? -eq 3 ]
check "busy data folder says so" grep -qi "in use" "$work/busy.err"

# A damaged store is moved aside, never deleted, and the game starts fresh.
mkdir -p "$work/junk"
echo "not a database at all, just some bytes of junk" >"$work/junk/prefs.db"
"$bin" --headless --data-dir "$work/junk" --frames 1 2>"$work/junk.err"
check "damaged store still starts" [ $? -eq 0 ]
check "damaged store is kept aside" bash -c "ls '$work/junk' | grep -q '^prefs.db.corrupt-'"
check "damaged store is logged with its new place" grep -q "corrupt-" "$work/junk.err"
check "fresh store after a damaged one" bash -c "'$bin' prefs dump --data-dir '$work/junk' | grep -q '^Cash	int	500$'"

# Bad command lines and scripts.
"$bin" --headless --frames lots 2>"$work/usage.err"
check "bad option value is a usage error" [ $? -eq 64 ]
check "usage error is one line plus usage" grep -q "^tarnwick: --frames needs" "$work/usage.err"
"$bin" --bogus 2>/dev/null
check "unknown option is a usage error" [ $? -eq 64 ]
printf 'frames 1\nfly away\n' >"$work/bad.tws"
"$bin" --headless --data-dir "$work/d3" --script "$work/bad.tws" >/dev/null 2>"$work/badscript.err"
check "unknown script command exits 1" [ $? -eq 1 ]
check "unknown script command names its line" grep -q "^script:2: " "$work/badscript.err"

# Numbers out of their bounds are refused, never wrapped or cut.
for frames in 2147483648 4300967296 10000001; do
  "$bin" --headless --data-dir "$work/d3" --frames $frames 2>/dev/null
  check "--frames $frames is a usage error" [ $? -eq 64 ]
done
for line in "clock days 9223372036854775807" "clock days -100001" "player hold-fire 3601" "sleep 4000"; do
  printf '%s\n' "$line" >"$work/bounds.tws"
  "$bin" --headless --data-dir "$work/d3" --script "$work/bounds.tws" >/dev/null 2>"$work/bounds.err"
  check "$line fails the script" [ $? -eq 1 ]
  check "$line names its line and the bound" grep -q "^script:1: .* from -\?[0-9]* to [0-9]*, got" "$work/bounds.err"
done
printf 'expect timescale 1e300\n' >"$work/bounds.tws"
"$bin" --headless --data-dir "$work/d3" --script "$work/bounds.tws" >/dev/null 2>"$work/bounds.err"
check "a number beyond a float fails the script" grep -q "^script:1: expect timescale: expected a number within the float range, got 1e300$" "$work/bounds.err"

summary
