#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Mastery across days, with libfaketime setting the program's date: a task of
# the 7-row solved with "Lösen" on the first day is answered right in
# "Heute üben" on three later days with growing gaps (one task a run). It is
# "sicher" the day before its interval ends, and "Heute üben" then poses a
# new fact instead; on the day it is due it is "fällig" and "Heute üben"
# poses it first. The summary export, made on the same faked days, tells the
# state. Screenshots of "Heute üben" go to the output folder.
# Usage: mastery_e2e.sh <zumo> <data dir> <output dir>
set -euo pipefail
zumo=$(realpath "$1") data=$2 out=$3

tools="xdotool xwininfo import faketime"
source "$(dirname "$0")/session.sh"
export XDG_DATA_HOME=$tmp/home/.local/share
mkdir -p "$XDG_CONFIG_HOME/zumo"
printf '[Parameter]\r\nAufgaben=1\r\nBelohnungsart=1\r\nSound=0\r\n' >"$XDG_CONFIG_HOME/zumo/zumo.ini"

# on <day> <command...>: the command on that day, the clock frozen at 16:42.
on() {
  local day=$1
  shift
  FAKETIME_DONT_FAKE_MONOTONIC=1 faketime "$day 16:42:13" "$@"
}
start_on() {
  (cd "$data" && FAKETIME_DONT_FAKE_MONOTONIC=1 exec faketime "$1 16:42:13" "$zumo") &
  pid=$!
  win=$(shown '^Zumo für Windows V1\.75$')
  [ -n "$win" ] || fail "main window did not appear on $1"
}
menu() {
  focused "$win" || fail "the main window does not have the keyboard"
  xdotool key "alt+$1"
  menu_opens || fail "the menu alt+$1 did not open"
}
# state_on <day>: the state of the fact $number X 7 in the summary of that day.
state_on() {
  on "$1" "$zumo" --export-summary "$tmp/summary.csv" || fail "--export-summary failed on $1"
  grep "^Kind;$number × 7;" "$tmp/summary.csv" | cut -d';' -f3
}
# today_run <day> <shot>: "Heute üben" of that day, its one task on show.
today_run() {
  menu s
  xdotool key h
  run=$(appears '^Heute üben – 1 von 1$')
  [ -n "$run" ] || fail "the run of today did not open on $1"
  focused "$run" || fail "the run of today did not get the keyboard on $1"
  import -window "$run" "$out/$2"
}
# answer <digits>: typed and sent in the run's dialog; true when taken as right.
answer() {
  local before
  before=$(recorded)
  xdotool type --delay 50 "$1"
  xdotool key Return
  within "$patience" taken || fail "the answer $1 was not taken"
  ! visible '^OH !$'
}
# The run's last task is answered right: Enter ends it with its joke.
end_with_reward() {
  xdotool key Return
  joke=$(appears '^Ich erzähl dir einen Witz$')
  [ -n "$joke" ] || fail "the run did not end with its reward"
  xdotool key Return
  gone '^Heute üben' || fail "the run of today did not close"
}

# Day 1: the row's one task is solved with "Lösen"; the record tells which.
start_on 2026-05-11
menu k
xdotool key Down Down Down Down Down Down Return
run=$(appears '^7-er-Reihe$')
[ -n "$run" ] || fail "exercise dialog did not open"
answer 0 && fail "0 was taken as right"
focused "$(shown '^OH !$')" || fail "the wrong-answer dialog did not get the keyboard"
xdotool key Escape
gone '^OH !$' || fail "the wrong-answer dialog did not close"
"$zumo" --export-progress "$tmp/progress.csv" || fail "--export-progress failed"
number=$(tail -n1 "$tmp/progress.csv" | cut -d';' -f5)
[[ $number =~ ^([1-9]|10)$ ]] || fail "no task of the 7-row recorded: $(cat "$tmp/progress.csv")"
xdotool key Return
gone '^7-er-Reihe$' || fail "the row's run did not end"
quit_program "$win"
[ "$(state_on 2026-05-11)" = üben ] || fail "solved, $number × 7 is not \"üben\""

# Days 2, 3 and 6: "Heute üben" poses it, answered right at once each time.
for day in 2026-05-12 2026-05-13 2026-05-16; do
  start_on "$day"
  today_run "$day" "mastery-today-$day.png"
  answer "$((7 * number))" || fail "on $day the task of today was not $number × 7"
  end_with_reward
  quit_program "$win"
done
[ "$(state_on 2026-05-16)" = sicher ] || fail "after three days $number × 7 is $(state_on 2026-05-16)"
[ "$(state_on 2026-05-22)" = sicher ] || fail "the day before it is due $number × 7 is $(state_on 2026-05-22)"
[ "$(state_on 2026-05-23)" = fällig ] || fail "a week on $number × 7 is $(state_on 2026-05-23)"

# The day before it is due, the sure fact waits: a new fact of the row comes.
start_on 2026-05-22
today_run 2026-05-22 mastery-today-new.png
answer "$((7 * number))" && fail "the sure fact $number × 7 was posed before its day"
xdotool key Escape
gone '^OH !$' || fail "the wrong-answer dialog did not close"
xdotool key Escape
gone '^Heute üben' || fail "the run of today did not close on Escape"
quit_program "$win"

# On its day it comes first, and answered it is sure again.
start_on 2026-05-23
today_run 2026-05-23 mastery-today-due.png
answer "$((7 * number))" || fail "the due fact $number × 7 was not posed first"
end_with_reward
quit_program "$win"
[ "$(state_on 2026-05-23)" = sicher ] || fail "answered again, $number × 7 is $(state_on 2026-05-23)"
echo "mastery across days checked with $number × 7; screenshots in $out"
