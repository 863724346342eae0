#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what is missing, builds in build/, checks formatting and names
# (scripts/check-style.sh) and runs every test, then each fuzzer on a fixed
# set of inputs for a few seconds (scripts/fuzz.sh --quick).
#   ./test.sh             the suite and the short fuzz runs
#   ./test.sh --sanitize  the whole suite built with AddressSanitizer and
#                         UndefinedBehaviorSanitizer, in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
if [ "${1:-}" = "--sanitize" ]; then
  # Leaks are reported too; a fault of either kind stops the program with a
  # failing status, so ctest counts it (the build runs the tests to list them).
  # The frozen-clock checks preload libfaketime ahead of the ASan runtime.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUMO_SANITIZE=ON
  cmake --build build-sanitize
  cd build-sanitize
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 1200
  exit
fi
# Only warnings and errors from configuring; the build shows its progress.
cmake -S . -B build -G Ninja --log-level=NOTICE
cmake --build build
./scripts/check-style.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 600)
./scripts/fuzz.sh --quick
