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

tools="xdotool import"
source "$(dirname "$0")/session.sh"
mkdir -p "$XDG_CONFIG_HOME/zumo"
ini=$XDG_CONFIG_HOME/zumo/zumo.ini
printf '[Parameter]\r\nAufgaben=2\r\nBelohnungsart=1\r\nSound=0\r\n' >"$ini"
cp "$ini" "$tmp/zumo.ini.before"

visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() {
  for _ in $(seq 50); do visible "$1" || return 0; sleep 0.1; done
  return 1
}

(cd "$data" && exec "$zumo") &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zumo für Windows V1\.75$' | head -n1) ||
  fail "main window did not appear"
sleep 1

# "Kleines 1x1" → " 1-er Reihe"
xdotool mousemove --window "$win" 78 9 click 1
sleep 0.5
xdotool mousemove --window "$win" 90 40 click 1
dlg=$(timeout 10 xdotool search --sync --onlyvisible --name '^1-er-Reihe$' | head -n1) ||
  fail "exercise dialog did not open"
sleep 0.5

# One task: m X 1 expects m, 1 … 10. A wrong answer opens "OH !", whose Enter
# is "Nochmal"; the typed digits are then erased and the next number tried.
answer_task() {
  local task=$1 m
  for m in $(seq 10); do
    xdotool key BackSpace BackSpace
    xdotool type --delay 50 "$m"
    xdotool key Return
    if timeout 3 xdotool search --sync --onlyvisible --name '^OH !$' >/dev/null 2>&1; then
      xdotool key Return
      gone '^OH !$' || fail "wrong-answer dialog did not close on Enter"
      # The exercise dialog has the keyboard again: the next digits reach it.
      sleep 0.3
    else
      import -window root "$out/jokereward-task$task.png"
      return 0
    fi
  done
  fail "no number from 1 to 10 was taken as the answer of task $task"
}

answer_task 1
xdotool key Return # "Nächste": the second task
sleep 0.5
visible '^1-er-Reihe$' || fail "run ended after one of two tasks"
answer_task 2
xdotool key Return # the run ends: the joke follows

joke=$(timeout 10 xdotool search --sync --onlyvisible --name '^Ich erzähl dir einen Witz$' | head -n1) ||
  fail "joke display did not appear after a run answered right"
visible '^OH !$' && fail "the last answer was taken as wrong"
sleep 0.5
shot=$out/jokereward.png
import -window "$joke" "$shot"
[ "$(identify -format '%wx%h' "$shot")" = 600x365 ] || fail "joke display size $(identify -format '%wx%h' "$shot")"
[ "$(identify -format '%k' "$shot")" -gt 100 ] || fail "joke display looks empty"

xdotool key Return
gone '^Ich erzähl dir einen Witz$' || fail "joke display did not close on Enter"
gone '^1-er-Reihe$' || fail "exercise dialog stayed open after the joke"
sleep 0.3

xdotool key --clearmodifiers alt+F4
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Alt+F4 did not end the program"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "program ended with status $status"
cmp -s "$ini" "$tmp/zumo.ini.before" || fail "the run changed zumo.ini"
echo "joke reward checked; screenshots in $out"
