#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader learns of a drill, checked from outside the program:
# the real program on a private D-Bus session with the AT-SPI registry,
# driven by keyboard, while an AT-SPI client (atspi_drill.py) checks at each
# step what it is told: each task, the typed digits, the praise, the joke's
# text, a solution, a pair found in the memory game.
# Usage: accessibility_e2e.sh <zumo> <data dir> <jokes source> <output dir>
set -euo pipefail
zumo=$1 data=$2 jokes=$3 out=$4

source "$(dirname "$0")/atspi_session.sh"

tools="xdotool xwininfo import convert"
source "$(dirname "$0")/session.sh"
mkdir -p "$XDG_CONFIG_HOME/zumo"
praise='Richtig! Du bist spitze!'
# Three tasks, jokes as the reward, always the first joke, one praise text,
# one memory picture.
printf '[Parameter]\r\nAufgaben=3\r\nBelohnungsart=1\r\nSound=0\r\nWitze=1\r\n[Lobe]\r\nAnzahl=1\r\nLob1=%s\r\n[Memory]\r\nAnzahl=1\r\nmemory1=memory1.bmp\r\n' \
  "$praise" >"$XDG_CONFIG_HOME/zumo/zumo.ini"

# The client listens before the program starts: a program learns of the
# listeners when it starts, and of later ones only after a while.
"$python" "$(dirname "$0")/atspi_drill.py" "$jokes" "$praise" "$tmp/listening" &
client=$!
within "$patience" test -e "$tmp/listening" || fail "the AT-SPI client did not start"
(cd "$data" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$zumo") &
pid=$!
win=$(appears '^Zumo für Windows V1\.75$')
[ -n "$win" ] || fail "main window did not appear"

wait "$client" || fail "a screen reader was not told each step"
xdotool key Escape
focused "$win" || fail "the main window did not get the keyboard back"
quit_program "$win"
echo "accessibility checked"
