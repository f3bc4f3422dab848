#!/usr/bin/env bash
# Builds the promotion fuzz targets with clang and runs each briefly
# (TW_FUZZ_SECONDS, default 20) from its seeds. Exit 77 (skipped) when
# clang or libFuzzer is missing.
# usage: run.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1
out=$2
seconds=${TW_FUZZ_SECONDS:-20}
here=$src/tests/fuzz/promo
command -v clang++ >/dev/null || { echo "fuzz: no clang++, skipped"; exit 77; }
mkdir -p "$out"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$out/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$out/probe.cpp" -o "$out/probe" 2>/dev/null; then
  echo "fuzz: no libFuzzer, skipped"; exit 77
fi
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DTW_SOURCE_DIR="$src" >/dev/null || exit 1
cmake --build "$out" -j6 >"$out/build.log" 2>&1 || { tail -20 "$out/build.log"; exit 1; }
status=0
for name in catalogue settings picture; do
  corpus=$(mktemp -d)
  if "$out/fuzz_$name" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=0 -artifact_prefix="$out/" "$corpus" "$here/seeds/$name" >"$out/$name.log" 2>&1; then
    echo "fuzz_$name: $(grep -Eo 'Done [0-9]+ runs' "$out/$name.log" | tail -1)"
  else
    echo "fuzz_$name FAILED:"; tail -30 "$out/$name.log"; status=1
  fi
  rm -rf "$corpus"
done
exit $status
