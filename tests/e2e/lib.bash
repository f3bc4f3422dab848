# Sourced by the end-to-end scripts (their arguments: TARNWICK SOURCE_DIR):
# the binary and the source folder, a work folder removed on exit, and the
# pass and fail counts with the steps that keep them. Named .bash so that
# the *.sh glob of tests/CMakeLists.txt does not run it as a test.
set -uo pipefail
bin=$1
src=${2:-}
work=$(mktemp -d)
# A script with more to end on exit (a server, a game) redefines cleanup.
cleanup() { :; }
trap 'cleanup; rm -rf "$work"' EXIT
fails=0
pass=0

fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

check() {  # description, then a command that must succeed
  local what=$1; shift
  if "$@"; then pass=$((pass + 1)); else echo "FAIL: $what"; fails=$((fails + 1)); fi
}

# One headless run of a script: run NAME LINE...; the lines go to
# $work/NAME.tws (a vertical tab in a line breaks it in two), the output to
# $work/NAME.out and .err. It runs on the data folder $data, or on a fresh
# $work/NAME with fresh_data=1, with the extra arguments in run_args.
# A failed run is counted and its last error lines shown.
fresh_data=0
run_args=()
run() {
  local name=$1; shift
  local dir=${data:-}
  [ "$fresh_data" = 1 ] && dir=$work/$name
  printf '%s\n' "$@" | tr '\v' '\n' >"$work/$name.tws"
  if "$bin" --headless --data-dir "$dir" "${run_args[@]}" --script "$work/$name.tws" \
      >"$work/$name.out" 2>"$work/$name.err"; then
    pass=$((pass + 1))
  else
    echo "FAIL: $name"; grep -v '^\[info\]' "$work/$name.err" | tail -3; fails=$((fails + 1))
  fi
}

# The closing tally, optionally after a label ("promo: 3 passed, 0 failed");
# its status is the script's.
summary() {
  echo "${1:+$1: }$pass passed, $fails failed"
  [ "$fails" -eq 0 ]
}
