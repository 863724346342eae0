#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Works through a whole run of two tasks of the 1-row with the real program and
# its real data files, as a child would: the answer is found by trying the
# numbers 1 to 10 in turn, trying again after each wrong one, so the run ends
# with every task answered right. With jokes as the reward kind the joke
# display must then appear, close with Enter together with the exercise
# dialog, and Alt+F4 must end the program with status 0. A run changes no
# setting, so zumo.ini must be left as it was.
# Usage: jokereward_e2e.sh <zumo> <data dir> <output dir>
set -euo pipefail
zumo=$1 data=$2 out=$3

tools="xdotool xwininfo import"
source "$(dirname "$0")/session.sh"
mkdir -p "$XDG_CONFIG_HOME/zumo"
ini=$XDG_CONFIG_HOME/zumo/zumo.ini
printf '[Parameter]\r\nAufgaben=2\r\nBelohnungsart=1\r\nSound=0\r\n' >"$ini"
cp "$ini" "$tmp/zumo.ini.before"


(cd "$data" && exec "$zumo") &
pid=$!
win=$(appears '^Zumo für Windows V1\.75$')
[ -n "$win" ] || fail "main window did not appear"

# "Kleines 1x1" → " 1-er Reihe"
xdotool mousemove --window "$win" 78 9 click 1
menu_opens || fail "the menu did not open"
xdotool mousemove --window "$win" 90 40 click 1
dlg=$(appears '^1-er-Reihe$')
[ -n "$dlg" ] || fail "exercise dialog did not open"

answer_by_trying 1
import -window root "$out/jokereward-task1.png"
xdotool key Return # "Nächste": the second task
answer_by_trying 1
import -window root "$out/jokereward-task2.png"
[ "$(recorded)" = 2 ] || fail "the run took $(recorded) answers, not 2"
visible '^1-er-Reihe$' || fail "run ended before its last Enter"
xdotool key Return # the run ends: the joke follows

joke=$(appears '^Ich erzähl dir einen Witz$')
[ -n "$joke" ] || fail "joke display did not appear after a run answered right"
visible '^OH !$' && fail "the last answer was taken as wrong"
shot=$out/jokereward.png
# Taken once the display is drawn: its size is known at once, its text later.
drawn() {
  import -window "$joke" "$shot" && [ "$(identify -format '%k' "$shot")" -gt 100 ]
}
within "$patience" drawn || true
[ "$(identify -format '%wx%h' "$shot")" = 600x365 ] || fail "joke display size $(identify -format '%wx%h' "$shot")"
[ "$(identify -format '%k' "$shot")" -gt 100 ] || fail "joke display looks empty"

xdotool key Return
gone '^Ich erzähl dir einen Witz$' || fail "joke display did not close on Enter"
gone '^1-er-Reihe$' || fail "exercise dialog stayed open after the joke"
focused "$win" || fail "the main window did not get the keyboard back"

quit_program "$win"
cmp -s "$ini" "$tmp/zumo.ini.before" || fail "the run changed zumo.ini"
echo "joke reward checked; screenshots in $out"
