#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints a display number for a new X server: the given one once it is free
# (waiting up to 30 seconds), or else the first free one from 99 on. A number
# is free when no server holds its lock, its socket or the abstract socket a
# server keeps until it has ended: a server of a check before may still be
# ending after its lock is gone, and a program would reach that server.
# Checks started at the same moment would find the same free number, so a
# number found free is also claimed by making a folder (which only one can
# make); a claim older than two minutes is dropped, its server having long
# taken its lock by then.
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
  find /tmp -maxdepth 1 -name '.zumo-display-*.claim' -mmin +2 -exec rmdir {} + 2>/dev/null || true
  display=99
  until free "$display" && mkdir "/tmp/.zumo-display-$display.claim" 2>/dev/null; do
    display=$((display + 1))
  done
  echo "$display"
fi
