#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The per-user working folder of ./run.sh and the installed launcher: it links
# to the listed data files (jokes as copies), keeps the user's own files,
# takes nothing unlisted, and nothing lands in the data folder itself.
#   data_folder_test.sh DATA_FOLDER_SCRIPT
set -euo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

data="$work/build/data"
mkdir -p "$data"
for f in schueler.bmp tusch.wav witz1.dat witz2.dat; do printf '%s' "$f" >"$data/$f"; done
printf 'stray' >"$data/witz26.dat"          # made there by a run, not by the build
printf 'schueler.bmp\ntusch.wav\nwitz1.dat\nwitz2.dat\n../../escape\n' >"$work/names.txt"
before="$(cd "$data" && ls -la --time-style=+ | sort)"

export HOME="$work/home"
export XDG_DATA_HOME="$work/xdg"
folder="$(bash "$script" "$data" "$work/names.txt")"
[ "$folder" = "$XDG_DATA_HOME/zumo" ] || fail "folder $folder"
[ -L "$folder/schueler.bmp" ] && [ "$(readlink "$folder/schueler.bmp")" = "$data/schueler.bmp" ] \
  || fail "picture not linked"
[ -f "$folder/witz1.dat" ] && [ ! -L "$folder/witz1.dat" ] && [ -w "$folder/witz1.dat" ] \
  || fail "joke not copied"
[ ! -e "$folder/witz26.dat" ] || fail "unlisted file taken"
[ ! -e "$work/escape" ] && [ ! -e "$folder/escape" ] || fail "a name outside the folder was followed"

# The user's own files stay; the program saves them into the folder.
printf 'own' >"$folder/witz2.dat"
printf 'new joke' >"$folder/witz3.dat"
rm "$folder/tusch.wav"
bash "$script" "$data" "$work/names.txt" >/dev/null
[ "$(cat "$folder/witz2.dat")" = own ] || fail "user's joke replaced"
[ "$(cat "$folder/witz3.dat")" = "new joke" ] || fail "user's new joke lost"
[ -L "$folder/tusch.wav" ] || fail "missing link not made again"
[ "$(cd "$data" && ls -la --time-style=+ | sort)" = "$before" ] || fail "data folder changed"

# Without a list every file of the folder is taken (an installed data folder).
export XDG_DATA_HOME="$work/xdg2"
folder="$(bash "$script" "$data")"
[ -f "$folder/witz26.dat" ] && [ -L "$folder/tusch.wav" ] || fail "whole folder not taken"

# Without a relative XDG_DATA_HOME the default under HOME is used.
export XDG_DATA_HOME="relative"
[ "$(bash "$script" "$data")" = "$HOME/.local/share/zumo" ] || fail "default folder not used"

# A folder that cannot be made fails without printing a path.
mkdir -p "$work/ro"
chmod 500 "$work/ro"
if [ "$(id -u)" -ne 0 ]; then
  export XDG_DATA_HOME="$work/ro"
  if out="$(bash "$script" "$data")"; then fail "unwritable folder accepted: $out"; fi
  [ -z "$out" ] || fail "printed $out"
fi
echo ok
