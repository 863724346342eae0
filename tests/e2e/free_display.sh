#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints a display number for a new X server: the given one once it is free
# (waiting up to 30 seconds), or else the first free one from 99 on. A number
# is free when no server holds its lock, its socket or the abstract socket a
# server keeps until it has ended: a server of a check before may still be
# ending after its lock is gone, and a program would reach that server.
# Usage: free_display.sh [display number]
set -euo pipefail
free() {
  [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ] && ! grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix
}
if [ -n "${1:-}" ]; then
  for _ in $(seq 300); do
    free "$1" && break
    sleep 0.1
  done
  echo "$1"
else
  display=99
  until free "$display"; do display=$((display + 1)); done
  echo "$display"
fi
