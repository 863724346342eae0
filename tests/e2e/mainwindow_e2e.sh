#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program under Xvfb as a user would, with a fresh profile directory
# and the built data files as working directory, and checks the main window on
# screen: its place and size, the background picture at the top-left of the
# client area, the menu and status bar, a row from the menu, and that Alt+F4
# ends the program cleanly without having written any settings.
# Usage: mainwindow_e2e.sh <zumo> <data dir> <output dir>
set -euo pipefail
zumo=$1 data=$2 out=$3

tools="xdotool xwininfo xprop import convert compare identify"
source "$(dirname "$0")/session.sh"

(cd "$data" && exec "$zumo") &
pid=$!
win=$(appears '^Zumo für Windows V1\.75$')
[ -n "$win" ] || fail "main window did not appear"
# Docks find the window's desktop entry by its class (StartupWMClass=zumo).
class=$(xprop -id "$win" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "zumo", "zumo"' ] || fail "window class: $class"
# The frame icon came with the window, in the small sizes frames and panels show.
icon=$(xprop -id "$win" _NET_WM_ICON)
for size in 16 32; do
  grep -q "Icon ($size x $size)" <<<"$icon" || fail "no ${size}x$size frame icon: $(head -c 80 <<<"$icon")"
done

read -r x y w h < <(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
[ "$x $y $w $h" = "202 164 620 440" ] || fail "window at $x,$y size ${w}x$h"

# The picture sits at the top-left of the client area, below the menu bar.
# The window is looked at until it is drawn.
shot=$out/mainwindow.png
convert "$data/schueler.bmp" -crop 300x100+0+0 +repage "$tmp/picture.png"
picture_found() {
  import -window "$win" "$shot"
  found=""
  local top diff
  for top in $(seq 12 40); do
    convert "$shot" -crop 300x100+0+"$top" +repage "$tmp/client.png"
    diff=$(compare -metric AE "$tmp/picture.png" "$tmp/client.png" null: 2>&1 || true)
    if [ "$diff" = 0 ]; then found=$top; return 0; fi
  done
  return 1
}
within "$patience" picture_found || true
[ "$(identify -format '%wx%h' "$shot")" = 620x440 ] || fail "screenshot size"
[ "$(identify -format '%k' "$shot")" -gt 100 ] || fail "window looks empty"
[ -n "$found" ] || fail "background picture not at the top-left of the client area"

# All of the picture is seen: it is as high as the client area leaves it
# between the menu bar and the status bar.
picture_size=$(identify -format '%wx%h' "$data/schueler.bmp")
convert "$shot" -crop "$picture_size"+0+"$found" +repage "$tmp/whole.png"
[ "$(identify -format '%wx%h' "$tmp/whole.png")" = "$picture_size" ] || fail "picture of $picture_size cut short"
diff=$(compare -metric AE "$data/schueler.bmp" "$tmp/whole.png" null: 2>&1 || true)
[ "$diff" = 0 ] || fail "the picture is not shown whole ($diff pixels differ)"

# Menu bar above the picture and status bar below it are drawn, not blank.
convert "$shot" -crop 620x"$found"+0+0 +repage "$tmp/menu.png"
[ "$(identify -format '%k' "$tmp/menu.png")" -gt 2 ] || fail "menu bar blank"
convert "$shot" -gravity south -crop 620x20+0+0 +repage "$tmp/status.png"
[ "$(identify -format '%k' "$tmp/status.png")" -gt 2 ] || fail "status bar blank"

# A row from the menu opens its exercise dialog; after it is closed the main
# window has the keyboard again, so Alt+F4 reaches it.
xdotool mousemove --window "$win" 78 9 click 1
menu_opens || fail "the menu did not open"
xdotool mousemove --window "$win" 90 40 click 1
[ -n "$(appears '^1-er-Reihe$')" ] || fail "exercise dialog did not open"
xdotool key Escape
gone '^1-er-Reihe$' || fail "exercise dialog did not close"
focused "$win" || fail "the main window did not get the keyboard back"
xdotool key --clearmodifiers alt+F4
ended "$pid" || fail "Alt+F4 did not end the program"
wait "$pid" || fail "program ended with status $?"
[ ! -e "$XDG_CONFIG_HOME/zumo/zumo.ini" ] || fail "start-up wrote zumo.ini"
echo "main window checked; screenshot in $shot"
