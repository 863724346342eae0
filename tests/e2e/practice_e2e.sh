#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The practice runs end to end, with the program's clock frozen (libfaketime):
# a task of the 7-row solved with "Lösen" in a normal run is the first task
# of "Heute üben", whose caption counts its tasks; a task answered wrongly
# there comes back within three tasks. The record's export, read while the program runs,
# tells which fact each answer was. Then "Gemischte Reihen ..." is chosen with
# the keyboard alone and its run starts. Screenshots of the hint and the
# dialog go to the output folder.
# Usage: practice_e2e.sh <zumo> <data dir> <output dir>
set -euo pipefail
zumo=$(realpath "$1") data=$2 out=$3

tools="xdotool xwininfo import convert compare faketime"
source "$(dirname "$0")/session.sh"
export XDG_DATA_HOME=$tmp/home/.local/share
mkdir -p "$XDG_CONFIG_HOME/zumo"
printf '[Parameter]\r\nAufgaben=4\r\nBelohnungsart=1\r\nSound=0\r\n' >"$XDG_CONFIG_HOME/zumo/zumo.ini"

# The last answer recorded, into $got as "Rechenart;Reihe;Zahl;Ergebnis",
# once the record holds one answer more than at the call before.
csv=$tmp/fortschritt.csv
answers=0
exported() {
  "$zumo" --export-progress "$csv" || fail "--export-progress failed"
  [ "$(wc -l <"$csv")" -gt "$answers" ]
}
last_answer() {
  answers=$((answers + 1))
  within "$patience" exported || true
  [ "$(wc -l <"$csv")" = $((answers + 1)) ] || fail "the record holds $(($(wc -l <"$csv") - 1)) answers, not $answers"
  got=$(tail -n1 "$csv" | cut -d';' -f3-6)
}
# The answer just sent was taken: as wrong ("OH !" shows) or as right (the
# record holds one answer more than so far).
taken() {
  visible '^OH !$' && return 0
  "$zumo" --export-progress "$csv" || fail "--export-progress failed"
  [ "$(wc -l <"$csv")" -gt $((answers + 1)) ]
}
# A wrong answer ("0" is no task's result) in the run's dialog `run`, then
# "Lösen" (Escape in "OH !").
answer_wrong_and_solve() {
  xdotool type --delay 50 0
  xdotool key Return
  within "$patience" taken || fail "the answer 0 was not taken"
  visible '^OH !$' || fail "a wrong answer was taken"
  focused "$(shown '^OH !$')" || fail "the wrong-answer dialog did not get the keyboard"
  xdotool key Escape
  gone '^OH !$' || fail "the wrong-answer dialog did not close"
  focused "$run" || fail "the run's dialog did not get the keyboard back"
}
# The menu of the main window whose mnemonic is `key` drops down.
menu() {
  focused "$win" || fail "the main window does not have the keyboard"
  xdotool key "alt+$1"
  menu_opens || fail "the menu alt+$1 did not open"
}

# The real clock stays with Qt's timers; only the time of day is frozen.
(cd "$data" && FAKETIME_DONT_FAKE_MONOTONIC=1 exec faketime '2026-05-11 16:42:13' "$zumo") &
pid=$!
win=$(shown '^Zumo für Windows V1\.75$')
[ -n "$win" ] || fail "main window did not appear"

# A normal run of the 7-row: the first task solved, then the run left with
# "Abbruch" (its answers stay recorded).
menu k
xdotool key Down Down Down Down Down Down Return
run=$(appears '^7-er-Reihe$')
[ -n "$run" ] || fail "exercise dialog did not open"
answer_wrong_and_solve
last_answer
solved=$got
[[ $solved == mal\;7\;*\;"Lösung gezeigt" ]] || fail "the solved task was recorded as: $solved"
xdotool key Escape
gone '^7-er-Reihe$' || fail "the row's run did not close on Escape"

# Spezial → "Heute üben": the solved fact comes first, and three new facts of
# its row after it.
menu s
xdotool key h
today=$(appears '^Heute üben – 1 von 4$')
[ -n "$today" ] || fail "the run of today did not open"
run=$today
number=$(cut -d';' -f3 <<<"$solved")
xdotool type --delay 50 "$((7 * number))"
xdotool key Return
within "$patience" taken || fail "the answer $((7 * number)) was not taken"
visible '^OH !$' && fail "the first task was not $number X 7"
last_answer
first=$got
[ "$first" = "mal;7;$number;richtig" ] || fail "the first answer was recorded as: $first"
xdotool key Return
[ -n "$(appears '^Heute üben – 2 von 4$')" ] || fail "the caption did not count the second task"

# The second task answered wrongly and solved: the hint stands in the band.
answer_wrong_and_solve
import -window "$today" "$out/practice-hint.png"
last_answer
missed=$got
missed=${missed%;Lösung gezeigt}
xdotool key Return
back=""
for place in 1 2 3; do
  answer_wrong_and_solve
  last_answer
  fact=$got
  if [ "${fact%;Lösung gezeigt}" = "$missed" ]; then
    back=$place
    break
  fi
  xdotool key Return
done
[ -n "$back" ] || fail "the missed task $missed did not come back within three tasks"
echo "the missed task $missed came back $back task(s) later"
xdotool key Escape
gone '^Heute üben' || fail "the run of today did not close on Escape"

# Spezial → "Gemischte Reihen ...": row 1 ticked with Space, division with
# its mnemonic, Enter starts the run.
menu s
xdotool key g
mixed=$(appears '^Gemischte Reihen$')
[ -n "$mixed" ] || fail "the mixed-rows dialog did not open"
xdotool key space alt+t
# The mnemonic ticks "Teilen" a moment later, after showing the box pressed:
# Enter waits until its box looks like the ticked box of "Malnehmen".
division_ticked() {
  import -window "$mixed" "$out/practice-mixed-dialog.png"
  convert "$out/practice-mixed-dialog.png" -crop 14x14+25+115 +repage "$tmp/multiply-box.png"
  convert "$out/practice-mixed-dialog.png" -crop 14x14+186+115 +repage "$tmp/divide-box.png"
  [ "$(compare -metric AE "$tmp/multiply-box.png" "$tmp/divide-box.png" null: 2>&1 || true)" = 0 ]
}
within "$patience" division_ticked || fail "alt+t did not tick the division"
xdotool key Return
# The run's dialog has the same caption as the dialog that chose it.
started=""
run_started() {
  started=$(search --onlyvisible --name '^Gemischte Reihen$' | grep -vx "$mixed" | head -n1) || true
  [ -n "$started" ]
}
within "$patience" run_started || fail "Enter did not start the mixed run"
focused "$started" || fail "the mixed run did not get the keyboard"
grep -q '^Reihen=1' "$XDG_CONFIG_HOME/zumo/zumo.ini" || fail "the chosen rows were not kept: $(cat "$XDG_CONFIG_HOME/zumo/zumo.ini")"
grep -q '^Teilen=1' "$XDG_CONFIG_HOME/zumo/zumo.ini" || fail "the chosen operation was not kept"
xdotool key Escape
gone '^Gemischte Reihen$' || fail "the mixed run did not close on Escape"

quit_program "$win"
echo "practice runs checked; screenshots in $out"
