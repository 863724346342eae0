#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Twenty quick "Nochmal" answers in a row: each one is heard. The program
# plays into a private PulseAudio server (see privatesound.sh) from a working
# folder whose gemein.wav is a short beep followed by silence, about as long
# as the shipped one, so each cue is still playing when the next replaces it,
# and the recording shows one beep per cue.
# Usage: sound_e2e.sh <zumo> <data dir> <output dir>
set -euo pipefail
zumo=$1 data=$2 out=$3

tools="xdotool import pulseaudio pactl parec sox"
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/privatesound.sh"

work=$tmp/work
mkdir -p "$work"
ln -s "$data"/* "$work/"
rm "$work/gemein.wav"
beep=0.15
sox -n -r 44100 -c 1 -b 16 "$work/gemein.wav" synth "$beep" sine 880 vol 0.5 pad 0 1.6

mkdir -p "$XDG_CONFIG_HOME/zumo"
printf '[Parameter]\r\nAufgaben=2\r\nSound=1\r\n' >"$XDG_CONFIG_HOME/zumo/zumo.ini"

(cd "$work" && exec "$zumo") &
pid=$!
win=$(appears '^Zumo für Windows V1\.75$')
[ -n "$win" ] || fail "main window did not appear"
sleep 2 # the start-up cue is over before the recording starts
xdotool key --clearmodifiers alt+k
menu_opens || fail "the menu did not open"
xdotool key Down Down Down Down Down Down Return # " 7-er Reihe"
dlg=$(appears '^7-er-Reihe$')
[ -n "$dlg" ] || fail "exercise dialog did not open"
# 9 is no multiple of 7, and "Nochmal" keeps it, so every Enter is wrong.
xdotool type 9

retries=20
start_recording retries
for i in $(seq "$retries"); do
  xdotool key Return
  [ -n "$(appears '^OH !$')" ] || fail "try $i: no wrong-answer dialog"
  xdotool key Return # "&Nochmal"
  gone '^OH !$' || fail "try $i: wrong-answer dialog did not close on Enter"
  focused "$dlg" || fail "try $i: the exercise dialog did not get the keyboard back"
  sleep 0.8 # as quick as a child, and each cue still playing at the next
done
sleep 2
stop_recording

# The beeps in the recording: a beep starts where the sound rises above 2 % of
# full scale after a tenth of a second of quiet; its length ends at the last
# loud sample before the next quiet. One line per beep: its start and length.
sox -t raw -r $rate -e signed -b 16 -c 1 "$recording" -t dat - |
  awk -v rate=$rate '
    /^;/ { next }
    { v = $2 < 0 ? -$2 : $2; n++ }
    v > 0.02 { if (n - last > rate / 10) { if (start) print start / rate, (last - start) / rate; start = n }; last = n }
    END { if (start) print start / rate, (last - start) / rate }' >"$tmp/beeps"
cp "$tmp/beeps" "$out/sound-beeps.txt"
heard=$(wc -l <"$tmp/beeps")
[ "$heard" = "$retries" ] || fail "$retries tries with \"Nochmal\", $heard cues heard (see $out/sound-beeps.txt)"
awk -v beep=$beep '$2 < beep - 0.03 || $2 > beep + 0.03 { exit 1 }' "$tmp/beeps" ||
  fail "a cue was not heard whole (see $out/sound-beeps.txt)"
xdotool key Escape
gone '^7-er-Reihe$' || fail "Escape did not close the exercise dialog"
quit_program "$win"
echo "$retries quick retries, $heard cues heard"
