#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures Zumo's start-up against a minimal Qt program with the same window,
# both started alternately under a private Xvfb (see bench/README.md).
#   bench/startup/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../../build}" && pwd)
runs=${2:-40}
tmp=$(mktemp -d)
trap 'kill "${xvfb:-0}" "${pulse:-0}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_RUNTIME_DIR=$tmp/run XDG_DATA_HOME=$tmp/home/.local/share
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

display=${ZUMO_BENCH_DISPLAY:-}
if [ -z "$display" ]; then
  for n in $(seq 150 199); do [ -e "/tmp/.X$n-lock" ] || { display=$n; break; }; done
fi
Xvfb ":$display" -screen 0 1024x768x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The start-up sound plays into a private PulseAudio server with a null sink,
# so the memory it takes is counted as on a desktop with sound.
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
  mkdir -p "$tmp/pulse" && chmod 700 "$tmp/pulse"
  PULSE_RUNTIME_PATH=$tmp/pulse/runtime PULSE_STATE_PATH=$tmp/pulse/state \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    --realtime=no --high-priority=no --log-target=file:"$tmp/pulse/log" \
    -L "module-null-sink sink_name=startup norewinds=1" \
    -L "module-native-protocol-unix socket=$tmp/pulse/native auth-anonymous=1" &
  pulse=$!
  export PULSE_SERVER=unix:$tmp/pulse/native
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
else
  echo "startup.sh: no pulseaudio, the start-up sound stays silent" >&2
fi

cd "$build/data"
"$build/bench/startup/startup_probe" "$runs" \
  -- "$build/zumo" \
  -- "$build/bench/startup/startup_minimal_window" "$build/data/schueler.bmp"
