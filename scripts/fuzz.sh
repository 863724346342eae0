#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang in build-fuzz/ and runs
# each for the given number of seconds (default 5; ./test.sh runs them so).
# A longer run, e.g. ten minutes each:  scripts/fuzz.sh 600
# Each fuzzer starts from the seeds in fuzz/corpus/<name> and keeps what it
# finds in build-fuzz/corpus/<name>; an input that breaks a property is saved
# in build-fuzz/crashes/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
./scripts/deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DZUMO_FUZZERS=ON >/dev/null
cmake --build build-fuzz --target zumo_fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
mkdir -p build-fuzz/crashes
status=0
for name in profile bitmap wave jokefile; do
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  echo "== fuzzing $name for ${seconds}s"
  if ! "build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/crashes/"$name"- \
    "$corpus" "fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1; then
    tail -n 40 "build-fuzz/$name.log"
    echo "fuzz $name: FAILED (input in build-fuzz/crashes/)"
    status=1
  else
    grep -E '^stat::number_of_executed_units' "build-fuzz/$name.log" || true
  fi
done
exit $status
