#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader learns of the help viewer, checked from outside: the
# viewer on a private D-Bus session with the AT-SPI registry, asked for its
# contents the way the program asks, while an AT-SPI client (atspi_help.py)
# checks that each page shown is announced by its title and that its links
# are objects a reader can press and reach with Tab.
# Usage: accessibility_help_e2e.sh <helpdriver> <zumo-hilfe> <data dir> <output dir>
set -euo pipefail
driver=$1 viewer=$2 data=$3 out=$4

source "$(dirname "$0")/atspi_session.sh"

tools="xdotool import"
source "$(dirname "$0")/session.sh"

cd "$data"
# The viewer is started by the client's first request, after it listens: a
# program learns of the listeners when it starts.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$python" "$(dirname "$0")/atspi_help.py" "$driver" "$viewer" "$fifo" \
  || fail "a screen reader was not told of the help's pages and links"
"$driver" "$viewer" "$fifo" quit || fail "quit not taken"
ended "$(cat "$pidfile")" || fail "viewer did not quit"
echo "help viewer's accessibility checked"
