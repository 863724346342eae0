#!/usr/bin/env bash
# The practice record end to end: a run of the 7-row with the real program,
# answered as a child would (trying the multiples of 7 in turn); then the
# map "Fortschritt – Kind" shows the answered facts coloured (not all grey),
# and "zumo --export-progress" lists both answers of the run.
# Usage: progress_e2e.sh <zumo> <data dir> <output dir>
set -euo pipefail
zumo=$1 data=$2 out=$3

tools="xdotool import convert"
source "$(dirname "$0")/session.sh"
export XDG_DATA_HOME=$tmp/home/.local/share
mkdir -p "$XDG_CONFIG_HOME/zumo"
printf '[Parameter]\r\nAufgaben=2\r\nBelohnungsart=1\r\nSound=0\r\n' >"$XDG_CONFIG_HOME/zumo/zumo.ini"

visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() {
  for _ in $(seq 50); do visible "$1" || return 0; sleep 0.1; done
  return 1
}
# Pixels of one colour in a picture.
pixels() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }

(cd "$data" && exec "$zumo") &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zumo für Windows V1\.75$' | head -n1) ||
  fail "main window did not appear"
sleep 1

# "Kleines 1x1" → " 7-er Reihe"
xdotool key alt+k
sleep 0.5
xdotool key Down Down Down Down Down Down Return
timeout 10 xdotool search --sync --onlyvisible --name '^7-er-Reihe$' >/dev/null || fail "exercise dialog did not open"
sleep 0.5

answer_task() {
  local m
  for m in $(seq 10); do
    xdotool key BackSpace BackSpace
    xdotool type --delay 50 "$((7 * m))"
    xdotool key Return
    if timeout 3 xdotool search --sync --onlyvisible --name '^OH !$' >/dev/null 2>&1; then
      xdotool key Return
      gone '^OH !$' || fail "wrong-answer dialog did not close on Enter"
      sleep 0.3
    else
      return 0
    fi
  done
  fail "no multiple of 7 was taken as the answer"
}
answer_task
xdotool key Return
sleep 0.5
answer_task
xdotool key Return
timeout 10 xdotool search --sync --onlyvisible --name '^Ich erzähl dir einen Witz$' >/dev/null ||
  fail "the run did not end with its reward"
sleep 0.3
xdotool key Return
gone '^7-er-Reihe$' || fail "exercise dialog stayed open"
sleep 0.3

# Spezial → "Fortschritt ..."
xdotool key alt+s
sleep 0.5
xdotool key f
map=$(timeout 10 xdotool search --sync --onlyvisible --name '^Fortschritt – Kind$' | head -n1) ||
  fail "the map did not open"
sleep 0.5
shot=$out/progress-map.png
import -window "$map" "$shot"
coloured=$(( $(pixels "$shot" '#2e9e3c') + $(pixels "$shot" '#a8e08c') + $(pixels "$shot" '#f59a23') ))
# A cell is 26 × 26 pixels; two facts (fewer if the run asked one twice) and
# the legend's swatches.
[ "$coloured" -gt 1000 ] || fail "the map shows no answered fact ($coloured coloured pixels)"
xdotool key Escape
gone '^Fortschritt – Kind$' || fail "the map did not close on Escape"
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

csv=$tmp/fortschritt.csv
"$zumo" --export-progress "$csv" || fail "--export-progress failed"
head -n1 "$csv" | grep -qx 'Kind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden' || fail "header: $(head -n1 "$csv")"
lines=$(grep -cE '^Kind;[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8};mal;7;([1-9]|10);(richtig|richtig nach Wiederholung);[0-9]+$' "$csv" || true)
[ "$lines" = 2 ] || fail "the export lists $lines answers of the run: $(cat "$csv")"
[ "$(wc -l <"$csv")" = 3 ] || fail "the export holds other lines: $(cat "$csv")"
cp "$csv" "$out/progress-export.csv"

# Unknown options are refused with status 2, without a window.
status=0
DISPLAY= "$zumo" --unbekannt 2>"$tmp/usage" || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with status $status"
grep -q '^Aufruf: zumo' "$tmp/usage" || fail "no usage text for an unknown option"
echo "progress checked; screenshot in $out"
