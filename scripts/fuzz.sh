#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses of fuzz/ with clang in build-fuzz/ and runs
# each of them.
#   scripts/fuzz.sh SECONDS  each fuzzer for that long, e.g. 600 for ten minutes,
#                            from the seeds in fuzz/corpus/<name> and what it
#                            found before (kept in build-fuzz/corpus/<name>)
#   scripts/fuzz.sh --quick  what ./test.sh runs: a fixed number of inputs
#                            (a few seconds each) from the seeds alone, with a
#                            fixed seed, so that every run tries the same inputs
# An input that breaks a property is saved in build-fuzz/crashes/ and the
# script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-5}"
./scripts/deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DZUMO_FUZZERS=ON >/dev/null
cmake --build build-fuzz --target zumo_fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
mkdir -p build-fuzz/crashes
status=0
# Inputs for about five seconds of each fuzzer in the quick run.
declare -A quick_runs=([profile]=1500 [bitmap]=150000 [wave]=300000 [jokefile]=2500)
for name in profile bitmap wave jokefile; do
  if [ "$mode" = --quick ]; then
    # A fresh folder each time: new inputs land in the first one.
    corpus="build-fuzz/quick/$name"
    rm -rf "$corpus"
    limit=(-runs="${quick_runs[$name]}" -seed=1)
    echo "== fuzzing $name, ${quick_runs[$name]} inputs"
  else
    corpus="build-fuzz/corpus/$name"
    limit=(-max_total_time="$mode")
    echo "== fuzzing $name for ${mode}s"
  fi
  mkdir -p "$corpus"
  if ! "build-fuzz/fuzz/${name}_fuzzer" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/crashes/"$name"- \
    "$corpus" "fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1; then
    tail -n 40 "build-fuzz/$name.log"
    echo "fuzz $name: FAILED (input in build-fuzz/crashes/)"
    status=1
  else
    grep -E '^(stat::number_of_executed_units|Done)' "build-fuzz/$name.log" || true
  fi
done
exit $status
