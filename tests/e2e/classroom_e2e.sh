#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A class on three computers: three programs, each with its own profile and
# X display, joined to one PostgreSQL server of the test's own. At start each
# asks "Wer übt heute?" with the class's children; Mia practises on the first
# and third computer, Jonas on the second, each a run of the 7-row. The server
# then holds each answer of the three local records exactly once, and the
# teacher's login sees both children's answers. Then the server stops while
# Mia answers on: the run goes on, the status bar's mark shows answers
# waiting; once the server is back every answer arrives, once, and the mark
# goes.
# Usage: classroom_e2e.sh <zumo> <data dir> <output dir> <postgres-server.sh>
set -euo pipefail
zumo=$1 data=$2 out=$3 server_script=$4

tools="Xvfb xdotool xwininfo import convert sqlite3 psql"
source "$(dirname "$0")/session.sh"
# The server runs as nobody when the test runs as root, and must reach its folder.
chmod 711 "$tmp"
server=$tmp/server
displays=("$DISPLAY")
xservers=() pids=()
stop_all() {
  local p
  for p in "${pids[@]}" "${xservers[@]}"; do kill "$p" 2>/dev/null || true; done
  "$server_script" stop "$server" >/dev/null 2>&1 || true
  cleanup
}
trap stop_all EXIT

source "$(dirname "$0")/test_server.sh"
"$server_script" class "$server" 3b pc_3b pc-Wort lehrer_3b lehrer-Wort || fail "the class was not set up"
connection="host=127.0.0.1 port=$PORT dbname=postgres"
# psql_as <login> <sql>: one value a line, as the login in the server's pass file.
psql_as() { PGPASSFILE=$server/pgpass psql -X -q -t -A -v ON_ERROR_STOP=1 "$connection user=$1" -c "$2"; }
psql_as lehrer_3b "INSERT INTO zumo.children (name, name_key) VALUES ('Mia', 'mia'), ('Jonas', 'jonas')" \
  || fail "the teacher could not add the children"

# Two more X servers beside session.sh's, one for each further computer.
for _ in 2 3; do
  display=$("$(dirname "$0")/free_display.sh")
  Xvfb ":$display" -screen 0 1024x768x24 -noreset -nolisten tcp 2>/dev/null &
  xservers+=($!)
  displays+=(":$display")
  answering() { DISPLAY=":$display" xdotool getdisplaygeometry >/dev/null 2>&1; }
  within "$patience" answering || fail "the X server :$display did not start"
done

# Each computer's profile: its home, its zumo.ini naming the class's server
# (the PC's login; its password only in the profile's pass file), its record.
for n in 1 2 3; do
  home=$tmp/pc$n
  mkdir -p "$home/.config/zumo" "$home/run"
  chmod 700 "$home/run"
  printf '[Parameter]\r\nAufgaben=2\r\nBelohnungsart=1\r\nSound=0\r\n[Klasse]\r\nServer=%s user=pc_3b\r\n' \
    "$connection" >"$home/.config/zumo/zumo.ini"
  grep ':pc_3b:' "$server/pgpass" >"$home/pgpass"
  chmod 600 "$home/pgpass"
done
# use <computer>: the following steps run on that computer: its display, its
# profile, its program in $pid and main window in $win.
use() {
  local home=$tmp/pc$1
  export DISPLAY=${displays[$(($1 - 1))]} HOME=$home XDG_CONFIG_HOME=$home/.config \
    XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run PGPASSFILE=$home/pgpass
  pid=${pids[$(($1 - 1))]:-}
  win=${wins[$(($1 - 1))]:-}
}
record_of() { echo "$tmp/pc$1/.local/share/zumo/fortschritt.sqlite"; }
wins=()
# start_as <computer> <child>: the program starts there and the child is
# chosen in "Wer übt heute?" by the first letter of the name, once the
# class's list has come (before, Enter chooses nobody and the question stays).
start_as() {
  use "$1"
  (cd "$data" && exec "$zumo") &
  pids[$(($1 - 1))]=$!
  pid=$!
  local question
  question=$(appears '^Wer übt heute\?$')
  [ -n "$question" ] || fail "computer $1 did not ask who practises"
  choose() {
    xdotool type "${2:0:1}"
    xdotool key Return
    hidden '^Wer übt heute\?$' || { sleep 0.2; hidden '^Wer übt heute\?$'; }
  }
  within "$patience" choose "$1" "$2" || fail "$2 could not be chosen on computer $1"
  win=$(shown "^Zumo für Windows V1\\.75 – $2\$")
  [ -n "$win" ] || fail "computer $1's main window does not name $2"
  wins[$(($1 - 1))]=$win
}
# open_row7 <child>: a run of the 7-row begins ("Kleines 1x1" → " 7-er Reihe").
open_row7() {
  focused "$win" || fail "the main window does not have the keyboard"
  xdotool key alt+k
  menu_opens || fail "the menu Kleines 1x1 did not open"
  xdotool key Down Down Down Down Down Down Return
  dlg=$(appears "^7-er-Reihe – $1\$")
  [ -n "$dlg" ] || fail "exercise dialog did not open for $1"
}
# answer_task: the task on show answered as a child would, on to the next.
answer_task() {
  answer_by_trying 7
  xdotool key Return
}
# end_row7 <child>: the run's reward is shown and closed.
end_row7() {
  [ -n "$(appears '^Ich erzähl dir einen Witz$')" ] || fail "the run of $1 did not end with its reward"
  xdotool key Return
  gone "^7-er-Reihe – $1\$" || fail "the run of $1 did not end"
  focused "$win" || fail "the main window did not get the keyboard back after the run"
}
# row7 <child>: a whole run of two tasks.
row7() {
  open_row7 "$1"
  answer_task
  answer_task
  end_row7 "$1"
}

# The answers the three records hold, and those the server holds.
local_ids() {
  local n
  for n in 1 2 3; do sqlite3 -readonly "$(record_of $n)" 'SELECT uuid FROM answers'; done | sort
}
local_count() { local_ids | wc -l; }
server_count() { psql_as zumo_admin 'SELECT count(*) FROM zumo.answers'; }
all_arrived() { [ "$(server_count)" = "$(local_count)" ]; }
# Every answer once: no id twice, none missing, none more.
check_server() {
  [ "$(psql_as zumo_admin 'SELECT count(*) = count(DISTINCT id) FROM zumo.answers')" = t ] \
    || fail "the server holds an answer twice"
  psql_as zumo_admin 'SELECT id FROM zumo.answers' | sort >"$tmp/server-ids"
  local_ids >"$tmp/local-ids"
  [ "$(grep -c . "$tmp/local-ids")" -gt 0 ] || fail "the records hold no answer"
  diff "$tmp/local-ids" "$tmp/server-ids" >&2 || fail "the server's answers are not the records' answers"
}

start_as 1 Mia
start_as 2 Jonas
start_as 3 Mia
use 1 && row7 Mia
use 2 && row7 Jonas
use 3 && row7 Mia
# The sender retries after a failure, at most a minute later.
within 90 all_arrived || fail "the server holds $(server_count) answers, the records $(local_count)"
check_server
[ "$(psql_as lehrer_3b "SELECT string_agg(DISTINCT c.name, ',' ORDER BY c.name)
  FROM zumo.answers a JOIN zumo.children c ON c.id = a.child_id")" = Jonas,Mia ] \
  || fail "the teacher does not see both children's answers"
[ "$(psql_as lehrer_3b 'SELECT count(*) FROM zumo.answers')" = "$(local_count)" ] \
  || fail "the teacher does not see every answer"
# Each computer's export lists its class children's answers, every one.
for n in 1 2 3; do
  use "$n"
  [ "$(recorded)" = "$(sqlite3 -readonly "$(record_of "$n")" 'SELECT count(*) FROM answers')" ] \
    || fail "the export of computer $n does not list every answer of its record"
done

# The server goes away in the middle of Mia's run on computer 1: the run goes on,
# and the status bar's mark (a dark blue arrow) shows the answers waiting.
use 1
open_row7 Mia
answer_task
"$server_script" stop "$server" || fail "the server did not stop"
before_stop=$(local_count)
answer_task
end_row7 Mia
[ "$(local_count)" -gt "$before_stop" ] || fail "the answers with the server away were not recorded"
shot=$out/classroom-waiting.png
# Pixels of one colour in a picture.
pixels() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }
mark_shown() {
  import -window "$win" "$shot"
  [ "$(pixels "$shot" '#0000a0')" -gt 10 ]
}
within "$patience" mark_shown || fail "no mark shows the answers waiting"

"$server_script" start "$server" >/dev/null || fail "the server did not start again"
within 90 all_arrived || fail "after the server came back it holds $(server_count) answers, the records $(local_count)"
check_server
shot=$out/classroom-sent.png
mark_gone() { ! mark_shown; }
within "$patience" mark_gone || fail "the mark stays with every answer sent"

for n in 1 2 3; do
  use "$n"
  quit_program "$win"
  pids[$((n - 1))]=""
done
echo ok
