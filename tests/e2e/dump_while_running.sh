#!/usr/bin/env bash
# `prefs dump` beside a running game: it reads the live store, and game
# starts never fail while dumps run.
# usage: dump_while_running.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
game=
cleanup() { [ -n "$game" ] && kill -9 $game 2>/dev/null; }
data=$work/data

# A game holds the store (it has written Marker and runs on); the dump sees
# the write and the game is unharmed.
mkfifo "$work/out"
printf 'pref set Marker int 7\nframes 10000000\n' >"$work/hold.tws"
"$bin" --headless --data-dir "$data" --script "$work/hold.tws" >"$work/out" 2>/dev/null &
game=$!
exec 3<"$work/out"
read -r line <&3
check "the game acknowledged its write" [ "$line" = "pref set Marker int 7 -> ok" ]
"$bin" prefs dump --data-dir "$data" >"$work/live.dump" 2>"$work/live.err"
check "a dump while the game runs exits 0" [ $? -eq 0 ]
check "the dump shows the game's write" grep -q "^Marker	int	7$" "$work/live.dump"
check "the dump shows the first-run set" grep -q "^GameFirstRun	int	1$" "$work/live.dump"
check "the game still runs" kill -0 $game
kill -9 $game; wait $game 2>/dev/null; game=
exec 3<&-

# Dumps in a loop while the game starts twenty times: every start and every
# dump succeeds.
touch "$work/go"
(
  while [ -e "$work/go" ]; do
    "$bin" prefs dump --data-dir "$data" >/dev/null 2>>"$work/loop.err" || echo "dump exit $?" >>"$work/dumpfails"
  done
) &
loop=$!
starts=0
for i in $(seq 20); do
  "$bin" --headless --data-dir "$data" --frames 30 2>>"$work/starts.err" && starts=$((starts + 1))
done
rm "$work/go"
wait $loop
check "every game start succeeded beside the dumps ($starts of 20)" [ $starts -eq 20 ]
check "every dump succeeded" [ ! -e "$work/dumpfails" ]
check "the store ends whole" bash -c "'$bin' prefs dump --data-dir '$data' | grep -q '^Marker	int	7$'"

summary
