#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer in a build folder of their own and runs each for
# a bounded time: `tests/fuzz/run.sh [SECONDS]` (default 30). An input that finds a fault is
# printed with its path; keep it in tests/fuzz/TARGET/crashes/ so that every test run tries it.
set -euo pipefail
seconds=${1:-30}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
targets=(session_reader help_reader)

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (Debian packages clang and libclang-rt-14-dev)" >&2
  exit 1
fi
cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${JOBS:-2}" >/dev/null

status=0
for target in "${targets[@]}"; do
  kept=$root/tests/fuzz/$target
  work=$build/$target
  mkdir -p "$work/corpus" "$work/artifacts"
  # New inputs go to the first (scratch) folder; the kept seeds and crashes are only read.
  if ! "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="$kept/dictionary" -artifact_prefix="$work/artifacts/" \
        "$work/corpus" "$kept/corpus" "$kept/crashes" >"$work/log" 2>&1; then
    echo "fuzz: $target found a fault; the input is in $work/artifacts/ (log: $work/log)" >&2
    tail -n 30 "$work/log" >&2
    status=1
  else
    echo "fuzz: $target ran ${seconds}s without a fault ($(grep -c . <(ls "$work/corpus")) inputs in its corpus)"
  fi
done
exit $status
