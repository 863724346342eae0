#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every benchmark (see bench/README.md):
#   scripts/bench.sh [--no-startup] [GOOGLE_BENCHMARK_ARGS...]
# The *_bench programs run on a private Xvfb with the X11 platform, as the
# program itself does; then the start-up probe compares Zumo with a minimal
# Qt program.
set -euo pipefail
cd "$(dirname "$0")/.."
startup=1
if [ "${1:-}" = "--no-startup" ]; then
  startup=0
  shift
fi
./scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build

tmp=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
display=${ZUMO_BENCH_DISPLAY:-}
if [ -z "$display" ]; then
  for n in $(seq 150 199); do [ -e "/tmp/.X$n-lock" ] || { display=$n; break; }; done
fi
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

status=0
for b in build/bench/*/*_bench; do
  [ -x "$b" ] || continue
  echo "== ${b#build/bench/}"
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$b" "$@" || status=1
done
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
if [ "$startup" = 1 ]; then
  echo "== startup"
  bench/startup/startup.sh build || status=1
fi
echo "== export"
bench/progress/export.sh build || status=1
exit $status
