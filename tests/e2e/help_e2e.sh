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

tools="xdotool xwininfo"
source "$(dirname "$0")/session.sh"

viewer_shows() {
  v=$(search --onlyvisible --name '^Zumo-Hilfe' | head -n1) || true
  [ -n "$v" ] && [ "$(xdotool getwindowname "$v" 2>/dev/null)" = "$1" ]
}
viewer_title() {
  within "$patience" viewer_shows "$1" || fail "help viewer does not show '$1'"
  # Out of the main window's way: without a window manager it opens at 0,0.
  xdotool windowmove "$v" 0 610
}
start() {
  # zumo_path: the program's search path (where it looks for a browser).
  (cd "$data" && PATH=${zumo_path:-$PATH} exec "$zumo") &
  pid=$!
  win=$(shown '^Zumo für Windows V1\.75$')
  [ -n "$win" ] || fail "main window did not appear"
  focus
}
# The viewer takes the keyboard when it shows a page; without a window
# manager a click does not give it back.
focus() {
  xdotool windowfocus "$win"
  focused "$win" || fail "the main window did not get the keyboard"
}
quit() {
  focus
  xdotool key --clearmodifiers alt+F4
  ended "$pid" || fail "Alt+F4 did not end the program"
  wait "$pid" || fail "program ended with status $?"
  pid=
}
# The "Hilfe" menu and its items, relative to the main window.
help_menu() {
  xdotool mousemove --window "$win" 430 8 click 1
  menu_opens || fail "the help menu did not open"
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
help_menu $INFO
viewer_title "Zumo-Hilfe – Info über Zumo"
sleep 0.5
xdotool search --onlyvisible --name '^Info über Zumo$' >/dev/null && fail "the about box opened in context help"
[ "$(cat "$pidfile")" = "$viewer" ] || fail "a second viewer was started"

help_menu $INHALT
viewer_title "Zumo-Hilfe: Inhalt"
quit
ended "$viewer" || fail "help from the menu was not closed at the end"

zumo_path=$tmp/nobrowser
mkdir -p "$zumo_path"
start
xdotool key F2
viewer_title "Zumo-Hilfe – Zumo – Handbuch für Eltern und Kinder"
quit
echo "help of the program checked"
