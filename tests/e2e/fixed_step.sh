#!/usr/bin/env bash
# The logic steps 1/60 s whatever a window draws: the same level played in
# a real SDL window (offscreen driver) capped at 30, 60 and 144 frames a
# second runs 120 steps in two seconds of wall time, draws about the cap's
# frames, and the same three aimed shots make the same three kills.
# usage: fixed_step.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"

play() {  # frame-rate cap
  local cap=$1
  printf '%s\n' "pref set TwFrameRateCap int $cap" "frames 2" "tap Random" "ads fill interstitial off" "wait 2.5" \
    "expect scene Story1" "window size 640 400" "frames 2" "query time" "wait 2" "query time" \
    "player aim 0 NeckHead" "mouse click left" "wait 0.5" "player aim 1 NeckHead" "mouse click left" "wait 0.5" \
    "player aim 2 NeckHead" "mouse click left" "wait 0.5" "enemies" "player ammo" >"$work/$cap.tws"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 "$bin" --data-dir "$work/d$cap" --scene Story1 \
    --script "$work/$cap.tws" >"$work/$cap.out" 2>"$work/$cap.err"
}

# "steps drawn" over the two seconds' wait, from the two clock readings.
span() {
  awk '/^query time ->/ { n++; s[n] = $7; d[n] = $9; step = $5 }
       END { printf "%s %d %d\n", step, s[2] - s[1], d[2] - d[1] }' "$1"
}
# What the shots did: the enemies' states and the rounds left.
outcome() { { awk -F'\t' 'NF > 3 { print $1, $3 }' "$1"; grep '^player ammo' "$1"; } | tr '\n' ';'; }

declare -A result
for cap in 30 60 144; do
  if ! play $cap; then fail "the run at $cap frames a second"; grep -v '^\[info\]' "$work/$cap.err" | tail -3; continue; fi
  grep -q 'running headless instead' "$work/$cap.err" && fail "no window at $cap frames a second"
  read -r step steps drawn < <(span "$work/$cap.out")
  echo "cap $cap: step $step, $steps steps and $drawn frames drawn in 2 s"
  check "the step is 1/60 s at $cap" [ "$step" = "0.016667" ]
  check "two seconds are 120 steps at $cap (got $steps)" [ "$steps" -ge 110 -a "$steps" -le 126 ]
  result[$cap]=$(outcome "$work/$cap.out")
done
check "30 a second draws about 60 frames in two seconds (drew ${drawn30:=$(span "$work/30.out" | cut -d' ' -f3)})" \
  [ "$drawn30" -le 64 -a "$drawn30" -ge 40 ]
drawn144=$(span "$work/144.out" | cut -d' ' -f3)
steps144=$(span "$work/144.out" | cut -d' ' -f2)
check "144 a second draws frames of no step (drew $drawn144 for $steps144 steps)" [ "$drawn144" -gt "$steps144" ]
case "${result[30]:-}" in *"0 dead;1 dead;2 dead;player ammo -> 27 in the magazine"*) pass=$((pass + 1)) ;;
  *) fail "three aimed shots do not make three kills at 30: ${result[30]:-}" ;; esac
check "the same shots and kills at 30 and 60" [ "${result[30]:-a}" = "${result[60]:-b}" ]
check "the same shots and kills at 60 and 144" [ "${result[60]:-b}" = "${result[144]:-c}" ]

[ $fails -eq 0 ] && echo "fixed step: all passed ($pass checks)"
exit $fails
