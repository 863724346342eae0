#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The practice runs end to end, with the program's clock frozen (libfaketime):
# a task of the 7-row solved with "Lösen" in a normal run is the first task
# of "Schwache Aufgaben üben"; a task answered wrongly there comes back
# within three tasks. The record's export, read while the program runs,
# tells which fact each answer was. Then "Gemischte Reihen ..." is chosen with
# the keyboard alone and its run starts. Screenshots of the hint and the
# dialog go to the output folder.
# Usage: practice_e2e.sh <zumo> <data dir> <output dir>
set -euo pipefail
zumo=$(realpath "$1") data=$2 out=$3

tools="xdotool import faketime"
source "$(dirname "$0")/session.sh"
export XDG_DATA_HOME=$tmp/home/.local/share
mkdir -p "$XDG_CONFIG_HOME/zumo"
printf '[Parameter]\r\nAufgaben=4\r\nBelohnungsart=1\r\nSound=0\r\n' >"$XDG_CONFIG_HOME/zumo/zumo.ini"

visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() {
  for _ in $(seq 50); do visible "$1" || return 0; sleep 0.1; done
  return 1
}
# The last answer recorded, into $got as "Rechenart;Reihe;Zahl;Ergebnis",
# once the record holds one answer more than at the call before.
csv=$tmp/fortschritt.csv
answers=0
last_answer() {
  answers=$((answers + 1))
  for _ in $(seq 50); do
    "$zumo" --export-progress "$csv" || fail "--export-progress failed"
    [ "$(wc -l <"$csv")" -gt "$answers" ] && break
    sleep 0.1
  done
  [ "$(wc -l <"$csv")" = $((answers + 1)) ] || fail "the record holds $(($(wc -l <"$csv") - 1)) answers, not $answers"
  got=$(tail -n1 "$csv" | cut -d';' -f3-6)
}
# A wrong answer ("0" is no task's result), then "Lösen" (Escape in "OH !").
answer_wrong_and_solve() {
  xdotool type --delay 50 0
  xdotool key Return
  timeout 5 xdotool search --sync --onlyvisible --name '^OH !$' >/dev/null || fail "a wrong answer was taken"
  xdotool key Escape
  gone '^OH !$' || fail "the wrong-answer dialog did not close"
  sleep 0.3
}

# The real clock stays with Qt's timers; only the time of day is frozen.
(cd "$data" && FAKETIME_DONT_FAKE_MONOTONIC=1 exec faketime '2026-05-11 16:42:13' "$zumo") &
pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Zumo für Windows V1\.75$' >/dev/null ||
  fail "main window did not appear"
sleep 1

# A normal run of the 7-row: the first task solved, then the run left with
# "Abbruch" (its answers stay recorded).
xdotool key alt+k
sleep 0.5
xdotool key Down Down Down Down Down Down Return
timeout 10 xdotool search --sync --onlyvisible --name '^7-er-Reihe$' >/dev/null || fail "exercise dialog did not open"
sleep 0.5
answer_wrong_and_solve
last_answer
solved=$got
[[ $solved == mal\;7\;*\;gelöst ]] || fail "the solved task was recorded as: $solved"
xdotool key Escape
gone '^7-er-Reihe$' || fail "the row's run did not close on Escape"
sleep 0.3

# Spezial → "Schwache Aufgaben üben": the solved fact comes first.
xdotool key alt+s
sleep 0.5
xdotool key s
weak=$(timeout 10 xdotool search --sync --onlyvisible --name '^Schwache Aufgaben$' | head -n1) ||
  fail "the weak-facts run did not open"
sleep 0.5
number=$(cut -d';' -f3 <<<"$solved")
xdotool type --delay 50 "$((7 * number))"
xdotool key Return
sleep 0.5
visible '^OH !$' && fail "the first task was not $number X 7"
last_answer
first=$got
[ "$first" = "mal;7;$number;richtig" ] || fail "the first answer was recorded as: $first"
xdotool key Return
sleep 0.3

# The second task answered wrongly and solved: the hint stands in the band.
answer_wrong_and_solve
import -window "$weak" "$out/practice-hint.png"
last_answer
missed=$got
missed=${missed%;gelöst}
xdotool key Return
sleep 0.3
back=""
for place in 1 2 3; do
  answer_wrong_and_solve
  last_answer
  fact=$got
  if [ "${fact%;gelöst}" = "$missed" ]; then
    back=$place
    break
  fi
  xdotool key Return
  sleep 0.3
done
[ -n "$back" ] || fail "the missed task $missed did not come back within three tasks"
echo "the missed task $missed came back $back task(s) later"
xdotool key Escape
gone '^Schwache Aufgaben$' || fail "the weak-facts run did not close on Escape"
sleep 0.3

# Spezial → "Gemischte Reihen ...": row 1 ticked with Space, division with
# its mnemonic, Enter starts the run.
xdotool key alt+s
sleep 0.5
xdotool key g
mixed=$(timeout 10 xdotool search --sync --onlyvisible --name '^Gemischte Reihen$' | head -n1) ||
  fail "the mixed-rows dialog did not open"
sleep 0.5
xdotool key space alt+t
sleep 0.3
import -window "$mixed" "$out/practice-mixed-dialog.png"
xdotool key Return
# The run's dialog has the same caption as the dialog that chose it.
started=""
for _ in $(seq 50); do
  started=$(xdotool search --onlyvisible --name '^Gemischte Reihen$' 2>/dev/null | grep -vx "$mixed" | head -n1) || true
  [ -n "$started" ] && break
  sleep 0.1
done
[ -n "$started" ] || fail "Enter did not start the mixed run"
grep -q '^Reihen=1' "$XDG_CONFIG_HOME/zumo/zumo.ini" || fail "the chosen rows were not kept: $(cat "$XDG_CONFIG_HOME/zumo/zumo.ini")"
grep -q '^Teilen=1' "$XDG_CONFIG_HOME/zumo/zumo.ini" || fail "the chosen operation was not kept"
xdotool key Escape
gone '^Gemischte Reihen$' || fail "the mixed run did not close on Escape"
sleep 0.3

xdotool key --clearmodifiers alt+F4
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "program ended with status $status"
echo "practice runs checked; screenshots in $out"
