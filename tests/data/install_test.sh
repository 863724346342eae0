#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks the tree, the
# launcher and, when the program is built, a start of the installed program.
#   install_test.sh BUILD_DIR DATA_DIR HAVE_PROGRAM(0|1)
set -euo pipefail
build="$1"
data="$2"
have_program="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix="$work/prefix"
# A file of someone's own in the build's data folder (a joke typed into a
# program run there) is no file of the build and must not be installed.
stray="$data/witz-eigener-$$.dat"
printf 'privat' >"$stray"
cmake --install "$build" --prefix "$prefix" >/dev/null || { rm -f "$stray"; fail "install failed"; }
rm -f "$stray"
[ ! -e "$prefix/share/zumo/$(basename "$stray")" ] || fail "a file the build did not make was installed"

# Every file the program opens by name, and the desktop integration.
required="bin/zumo libexec/zumo/starter-profile.sh libexec/zumo/data-folder.sh
  share/applications/org.zumo.Zumo.desktop share/metainfo/org.zumo.Zumo.metainfo.xml
  share/zumo/zumo.qhc share/zumo/zumo.qch share/zumo/.zumo/fts share/zumo/handbuch.html share/zumo/zumo-starter.ini share/zumo/zumo-class.sql
  share/zumo/schueler.bmp share/zumo/zumo.bmp share/zumo/joke.bmp share/zumo/hilfe.bmp share/zumo/shape.bmp
  share/zumo/hihoo.wav share/zumo/gemein.wav share/zumo/tusch.wav share/zumo/nananana.wav share/zumo/beifall.wav share/zumo/juchhu.wav
  share/icons/hicolor/scalable/apps/org.zumo.Zumo.svg
  share/man/man6/zumo.6.gz share/man/de/man6/zumo.6.gz
  share/doc/zumo/copyright share/doc/zumo/changelog.gz share/lintian/overrides/zumo"
for size in 16 22 24 32 48 64 128 256; do
  required="$required share/icons/hicolor/${size}x$size/apps/org.zumo.Zumo.png"
done
for n in $(seq 1 20); do required="$required share/zumo/witz$n.dat"; done
for f in $required; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# Each icon is drawn at its own size.
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/org.zumo.Zumo.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "icon $icon: $(identify -format '%wx%h' "$icon")"
done
[ -x "$prefix/bin/zumo" ] || fail "launcher not executable"
# Every data file the build made is installed, and nothing of the build itself.
[ -s "$build/zumo-data-files.txt" ] || fail "no list of the data files"
while IFS= read -r name; do
  cmp -s "$data/$name" "$prefix/share/zumo/$name" || fail "data file not installed: $name"
done <"$build/zumo-data-files.txt"
[ "$(ls "$prefix/share/zumo" | sort)" = "$(sort "$build/zumo-data-files.txt")" ] \
  || fail "installed data files differ from the build's list"
grep -qx 'witz20.dat' "$build/zumo-data-files.txt" || fail "joke files missing from the list"
if ls "$prefix/share/zumo" | grep -qE 'cmake|CMakeFiles|stamp|\.txt$'; then
  fail "build files installed: $(ls "$prefix/share/zumo" | grep -E 'cmake|CMakeFiles|stamp|\.txt$')"
fi
desktop-file-validate "$prefix/share/applications/org.zumo.Zumo.desktop"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/org.zumo.Zumo.metainfo.xml" >/dev/null \
  || fail "AppStream metadata invalid"

# The launcher, with a stand-in program in a copy of the tree (the launcher
# finds everything relative to itself): it must start in a per-user folder
# holding all data files, with the starter profile in place.
home="$work/home"
mkdir -p "$home"
standin="$work/standin"
cp -a "$prefix" "$standin"
printf '#!/bin/sh\npwd > "$HOME/started-in"\n' >"$standin/libexec/zumo/zumo"
chmod +x "$standin/libexec/zumo/zumo"
run() { env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" "$standin/bin/zumo"; }
run
folder="$(cat "$home/started-in")"
[ "$folder" = "$home/.local/share/zumo" ] || fail "started in $folder"
cmp -s "$prefix/share/zumo/zumo-starter.ini" "$home/.config/zumo/zumo.ini" || fail "no starter profile"
for f in "$standin"/share/zumo/*; do
  cmp -s "$f" "$folder/$(basename "$f")" || fail "missing in the working folder: $(basename "$f")"
done
[ -f "$folder/witz21.dat" ] && [ ! -L "$folder/witz21.dat" ] && [ -w "$folder/witz21.dat" ] \
  || fail "jokes are not the user's own copies"
# A second start keeps what the user changed.
printf 'own' >"$folder/witz21.dat"
printf '[Lobe]\nAnzahl=0\n' >"$home/.config/zumo/zumo.ini"
run
[ "$(cat "$folder/witz21.dat")" = own ] || fail "user's joke replaced"
[ "$(cat "$home/.config/zumo/zumo.ini")" = "$(printf '[Lobe]\nAnzahl=0')" ] || fail "profile replaced"

# The installed program itself, as a new user starts it from the desktop,
# under Xvfb: it shows its main window and nothing else (a missing picture
# would bring a message box), in the per-user folder, until it is stopped.
if [ "$have_program" = 1 ]; then
  # The program finds its help viewer next to itself.
  [ -x "$prefix/libexec/zumo/zumo-hilfe" ] || fail "help viewer not installed next to the program"
  # And its sound module, which it loads for its first sound.
  [ -f "$prefix/libexec/zumo/zumo-sound.so" ] || fail "sound module not installed next to the program"
  home="$work/newuser"
  mkdir -p "$home"
  cat >"$work/probe.sh" <<'PROBE'
"$1" >"$2/run.log" 2>&1 &
pid=$!
windows=""
# A loaded machine may take its time to start the program.
end=$((SECONDS + 60))
while [ "$SECONDS" -lt "$end" ]; do
  kill -0 "$pid" 2>/dev/null || { echo "ended early" >"$2/probe"; exit 0; }
  windows=$(xdotool search --onlyvisible --name 'Zumo für Windows V1.75' 2>/dev/null) && break
  sleep 0.1
done
sleep 1 # let a message box that follows the window appear too
{
  echo "cwd $(readlink "/proc/$pid/cwd")"
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "window $(xdotool getwindowname "$w") $(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: //p')"
  done
} >"$2/probe"
kill "$pid"
PROBE
  # ZUMO_XVFB_SERVERNUM fixes the display number, as for the end-to-end checks.
  display=$("$(dirname "$0")/../e2e/free_display.sh" "${ZUMO_XVFB_SERVERNUM:-}")
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u QT_QPA_PLATFORM HOME="$home" \
    xvfb-run -n "$display" -s '-screen 0 1024x768x24 -noreset' bash "$work/probe.sh" "$prefix/bin/zumo" "$work"
  expected="$(printf 'cwd %s\nwindow Zumo für Windows V1.75 620x440' "$home/.local/share/zumo")"
  [ "$(cat "$work/probe")" = "$expected" ] \
    || { cat "$work/run.log" >&2; fail "installed program: $(cat "$work/probe")"; }
  [ -f "$home/.config/zumo/zumo.ini" ] || fail "no starter profile after the first start"
fi
echo ok
