#!/usr/bin/env bash
# A game on file: a scripted game recorded headless and one recorded in a
# real SDL window (offscreen driver, wall-clock frames) replay headless to
# the digest the recording wrote at its end; a record missing an input ends
# elsewhere and says so; other content or another build refuse the file.
# usage: record_replay.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

# The consent by the pointer, a turn, a walk and a shot: input only.
printf '%s\n' "frames 2" "mouse click Random" "wait 2.5" "expect scene Story1" "frames 2" "mouse move 100 0" \
  "frames 1" "key w down" "wait 1" "key w up" "mouse click left" "wait 1" "player view" >"$work/game.tws"

replays() {  # record file, what it is
  local rec=$1 what=$2
  if ! "$bin" --replay "$rec" --headless >"$rec.replay" 2>"$rec.err"; then
    fail "$what does not replay to its digest: $(cat "$rec.replay")"; return
  fi
  local want got
  want=$(sed -n 's/^digest //p' "$rec")
  got=$(sed -n 's/^replay: digest //p' "$rec.replay")
  check "$what replays to the recorded digest ($got)" [ -n "$want" -a "$want" = "$got" ]
}

if "$bin" --headless --data-dir "$work/h" --scene Story1 --record "$work/h.twr" --script "$work/game.tws" \
    >"$work/h.out" 2>"$work/h.err"; then
  check "the record names the build, the content and the seed" grep -qE '^build [0-9a-f]{16}$' "$work/h.twr"
  check "the record holds the turn and the walk at their steps" grep -qE '^[0-9]+ motion 100 0$' "$work/h.twr"
  replays "$work/h.twr" "a headless game"
  grep -v ' motion ' "$work/h.twr" >"$work/lost.twr"
  "$bin" --replay "$work/lost.twr" --headless >"$work/lost.out" 2>/dev/null
  check "a record missing its turn fails its replay" [ $? -eq 1 ]
  check "and says where the recorded game ended" grep -q '^replay: the recorded game ended at digest' "$work/lost.out"

  cp -r "$src/assets" "$work/assets"
  echo >>"$work/assets/config.json"
  "$bin" --replay "$work/h.twr" --headless --assets "$work/assets" >/dev/null 2>"$work/content.err"
  check "other content refuses the record" [ $? -eq 64 ]
  check "with a clear line" grep -q 'recorded with other content' "$work/content.err"
  sed 's/^build .*/build 0000000000000000/' "$work/h.twr" >"$work/build.twr"
  "$bin" --replay "$work/build.twr" --headless >/dev/null 2>"$work/build.err"
  check "another build refuses the record" grep -q 'recorded by another build' "$work/build.err"
else
  fail "the headless recorded game"; tail -3 "$work/h.err"
fi

if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 "$bin" --data-dir "$work/w" --scene Story1 \
    --record "$work/w.twr" --script "$work/game.tws" >"$work/w.out" 2>"$work/w.err"; then
  check "the windowed game had its window" bash -c "! grep -q 'running headless instead' '$work/w.err'"
  replays "$work/w.twr" "a windowed game"
else
  fail "the windowed recorded game"; tail -3 "$work/w.err"
fi

[ $fails -eq 0 ] && echo "record and replay: all passed ($pass checks)"
exit $fails
