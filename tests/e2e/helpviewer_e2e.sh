#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help viewer on a real X display, asked the way the program asks: the
# first request starts it with its topic, the next one reuses the same
# viewer and shows another topic, a minimised viewer comes back, and the quit
# request ends it. Skips (exit 77) only when the X tools are missing.
# Usage: helpviewer_e2e.sh <helpdriver> <zumo-hilfe> <data dir> <output dir>
set -euo pipefail
driver=$1 viewer=$2 data=$3 out=$4

tools="xdotool xprop import"
source "$(dirname "$0")/session.sh"

titled() { [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "$1" ]; }
title_is() {
  within "$patience" titled "$1" && return 0
  fail "viewer shows '$(xdotool getwindowname "$win" 2>/dev/null)', not '$1'"
}

cd "$data"
"$driver" "$viewer" "$fifo" 117 || fail "first request not taken"
win=$(shown '^Zumo-Hilfe')
[ -n "$win" ] || fail "viewer window did not appear"
title_is "Zumo-Hilfe – Sound"
# Its instance name puts the viewer's window with Zumo's desktop entry.
class=$(xprop -id "$win" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "zumo", "zumo-hilfe"' ] || fail "window class: $class"
pid=$(cat "$pidfile")
running "$pid" || fail "no viewer process"
import -window root "$out/helpviewer.png"

"$driver" "$viewer" "$fifo" 1014 || fail "second request not taken"
title_is "Zumo-Hilfe – Kleines 1x1"
[ "$(cat "$fifo.pid")" = "$pid" ] || fail "a second viewer was started"
[ "$(search --onlyvisible --name '^Zumo-Hilfe' | wc -l)" = 1 ] || fail "more than one viewer window"

xdotool windowminimize --sync "$win" 2>/dev/null || true
"$driver" "$viewer" "$fifo" index || fail "index request not taken"
title_is "Zumo-Hilfe: Inhalt"
[ -n "$(shown '^Zumo-Hilfe')" ] || fail "viewer not shown again"

"$driver" "$viewer" "$fifo" quit || fail "quit not taken"
ended "$pid" || fail "viewer did not quit"
# With nobody to read it, quit starts nothing.
"$driver" "$viewer" "$fifo" quit && fail "quit was taken without a viewer"
sleep 0.5
visible '^Zumo-Hilfe' && fail "quit started a viewer"
# Without a help collection in its folder the viewer says so and leaves the
# folder as it was.
mkdir "$tmp/empty"
cd "$tmp/empty"
"$driver" "$viewer" "$fifo" 117 || fail "request without a collection not taken"
[ -n "$(shown '^Zumo-Hilfe$')" ] || fail "no message about the missing help"
pid=$(cat "$pidfile")
[ -z "$(ls -A "$tmp/empty")" ] || fail "the viewer wrote into its folder: $(ls -A "$tmp/empty")"
"$driver" "$viewer" "$fifo" quit || fail "quit not taken"
ended "$pid" || fail "viewer did not quit"
echo "help viewer checked; screenshot in $out/helpviewer.png"
