#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The practice record end to end, as a family uses it: two children are set
# up in "Kinder"; Mia does a run of the 7-row, answered as a child would
# (trying the multiples of 7 in turn); her map shows those facts coloured.
# At the next start Zumo asks "Wer übt heute?", Jonas is chosen, answers one
# task and breaks off; his map opens for him. "zumo --export-progress" then
# lists Mia's two answers and Jonas' one, and an unknown option is refused.
# Usage: progress_e2e.sh <zumo> <data dir> <output dir>
set -euo pipefail
zumo=$1 data=$2 out=$3

tools="xdotool xwininfo import convert"
source "$(dirname "$0")/session.sh"
export XDG_DATA_HOME=$tmp/home/.local/share
mkdir -p "$XDG_CONFIG_HOME/zumo"
printf '[Parameter]\r\nAufgaben=2\r\nBelohnungsart=1\r\nSound=0\r\n' >"$XDG_CONFIG_HOME/zumo/zumo.ini"

# Pixels of one colour in a picture.
pixels() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }
start() {
  (cd "$data" && exec "$zumo") &
  pid=$!
  win=$(shown '^Zumo für Windows V1\.75$')
  [ -n "$win" ] || fail "main window did not appear"
}
# The menu of the main window whose mnemonic is `key` drops down.
menu() {
  focused "$win" || fail "the main window does not have the keyboard"
  xdotool key "alt+$1"
  menu_opens || fail "the menu alt+$1 did not open"
}
# "Kleines 1x1" → " 7-er Reihe", run for `name`: of two children the
# captions name the one practising.
row7() {
  menu k
  xdotool key Down Down Down Down Down Down Return
  dlg=$(appears "^7-er-Reihe – $1\$")
  [ -n "$dlg" ] || fail "exercise dialog did not open for $1"
  [ "$(xdotool getwindowname "$win")" = "Zumo für Windows V1.75 – $1" ] ||
    fail "the main window is called '$(xdotool getwindowname "$win")'"
}
# The map of `name`: opened from Spezial, with answered facts coloured.
check_map() {
  local name=$1 shot=$out/progress-map-$1.png map coloured
  menu s
  xdotool key f
  map=$(appears "^Fortschritt – $name\$")
  [ -n "$map" ] || fail "the map of $name did not open"
  # A cell is 26 × 26 pixels; the legend's swatches alone are far fewer. The
  # map is looked at until it is drawn.
  map_coloured() {
    import -window "$map" "$shot"
    coloured=$(($(pixels "$shot" '#00260a') + $(pixels "$shot" '#3e9047') + $(pixels "$shot" '#f5a623')))
    [ "$coloured" -gt 1000 ]
  }
  within "$patience" map_coloured || fail "the map of $name shows no answered fact ($coloured coloured pixels)"
  xdotool key Escape
  gone "^Fortschritt – $name\$" || fail "the map did not close on Escape"
  focused "$win" || fail "the main window did not get the keyboard back"
}

start
# Einstellungen → "Kinder ...": Mia and Jonas; the first one set up practises.
menu e
xdotool key k
children=$(appears '^Kinder$')
[ -n "$children" ] || fail "the children dialog did not open"
for name in Mia Jonas; do
  xdotool key alt+n
  [ -n "$(appears '^Neues Kind$')" ] || fail "no name was asked for"
  xdotool type --delay 50 "$name"
  xdotool key Return
  gone '^Neues Kind$' || fail "the name box stayed open"
  focused "$children" || fail "the children dialog did not get the keyboard back"
done
import -window root "$out/progress-children.png"
xdotool key Escape
gone '^Kinder$' || fail "the children dialog did not close"

row7 Mia
answer_by_trying 7
xdotool key Return
answer_by_trying 7
xdotool key Return
[ -n "$(appears '^Ich erzähl dir einen Witz$')" ] || fail "the run did not end with its reward"
xdotool key Return
gone '^7-er-Reihe – Mia$' || fail "exercise dialog stayed open"
check_map Mia
quit_program "$win"

# The next start asks; Enter would take Mia, who practised last.
start
[ -n "$(appears '^Wer übt heute\?$')" ] || fail "the start did not ask who practises"
import -window root "$out/progress-who.png"
xdotool key Down Return
gone '^Wer übt heute\?$' || fail "the question stayed open"
row7 Jonas
answer_by_trying 7
xdotool key Escape # breaks the run off after one task
gone '^7-er-Reihe – Jonas$' || fail "Escape did not end the run"
check_map Jonas
quit_program "$win"

csv=$tmp/fortschritt.csv
"$zumo" --export-progress "$csv" || fail "--export-progress failed"
cp "$csv" "$out/progress-export.csv"
# Behind a byte-order mark, lines end in CR LF.
head -n1 "$csv" | grep -qx $'\xef\xbb\xbfKind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden\r' || fail "header: $(head -n1 "$csv")"
answers() {
  grep -cE "^$1;[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8};mal;7;([1-9]|10);(richtig|richtig beim zweiten Versuch);[0-9]+"$'\r$' "$csv" || true
}
[ "$(answers Mia)" = 2 ] || fail "the export lists $(answers Mia) answers of Mia: $(cat "$csv")"
[ "$(answers Jonas)" = 1 ] || fail "the export lists $(answers Jonas) answers of Jonas: $(cat "$csv")"
[ "$(wc -l <"$csv")" = 4 ] || fail "the export holds other lines: $(cat "$csv")"

# Unknown options are refused with status 2, without a window.
status=0
DISPLAY= "$zumo" --unbekannt 2>"$tmp/usage" || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with status $status"
grep -q '^Aufruf: zumo' "$tmp/usage" || fail "no usage text for an unknown option"
echo "progress checked; screenshots in $out"
