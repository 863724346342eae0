#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's help on a real X display: F1 opens the contents in the help
# viewer, which stays open after the program ends; Shift+F1 and a menu item
# open that item's topic in the same viewer instead of carrying it out; help
# from the menu is closed again when the program ends; F2 with no browser
# to be found shows the manual in the help viewer.
# Skips (exit 77) only when the X tools are missing.
# Usage: help_e2e.sh <zumo> <data dir>
set -euo pipefail
zumo=$1 data=$2

tools="xdotool"
source "$(dirname "$0")/session.sh"

viewer_title() {
  for _ in $(seq 100); do
    v=$(xdotool search --onlyvisible --name '^Zumo-Hilfe' 2>/dev/null | head -n1) || true
    if [ -n "$v" ] && [ "$(xdotool getwindowname "$v")" = "$1" ]; then
      # Out of the main window's way: without a window manager it opens at 0,0.
      xdotool windowmove "$v" 0 610
      return 0
    fi
    sleep 0.1
  done
  fail "help viewer does not show '$1'"
}
start() {
  # zumo_path: the program's search path (where it looks for a browser).
  (cd "$data" && PATH=${zumo_path:-$PATH} exec "$zumo") &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zumo für Windows V1\.75$' | head -n1) ||
    fail "main window did not appear"
  sleep 0.5
  focus
}
# The viewer takes the keyboard when it shows a page; without a window
# manager a click does not give it back.
focus() {
  xdotool windowfocus --sync "$win"
  sleep 0.3
}
quit() {
  focus
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Alt+F4 did not end the program"
  wait "$pid" || fail "program ended with status $?"
  pid=
}
# The "Hilfe" menu and its items, relative to the main window.
help_menu() {
  xdotool mousemove --window "$win" 430 8 click 1
  sleep 0.5
  xdotool mousemove --window "$win" 478 "$1" click 1
}
INHALT=53 INFO=143

start
xdotool key F1
viewer_title "Zumo-Hilfe: Inhalt"
viewer=$(cat "$pidfile")
quit
sleep 0.5
running "$viewer" || fail "help opened with F1 alone was closed at the end"

start
xdotool key shift+F1
sleep 0.3
help_menu $INFO
viewer_title "Zumo-Hilfe – Info über Zumo"
sleep 0.5
xdotool search --onlyvisible --name '^Info über Zumo$' >/dev/null && fail "the about box opened in context help"
[ "$(cat "$pidfile")" = "$viewer" ] || fail "a second viewer was started"

help_menu $INHALT
viewer_title "Zumo-Hilfe: Inhalt"
quit
for _ in $(seq 100); do running "$viewer" || break; sleep 0.1; done
running "$viewer" && fail "help from the menu was not closed at the end"

zumo_path=$tmp/nobrowser
mkdir -p "$zumo_path"
start
xdotool key F2
viewer_title "Zumo-Hilfe – Zumo – Handbuch für Eltern und Kinder"
quit
echo "help of the program checked"
