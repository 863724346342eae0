#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every benchmark (see bench/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
status=0
for b in build/bench/*/*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== ${b#build/bench/}"
  "$b" "$@" || status=1
done
exit $status
