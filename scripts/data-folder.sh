#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the per-user working folder in which Zumo runs and prints its path.
# The program opens its pictures, sounds, jokes, help and manual by name in
# its working folder and saves new jokes there, so the folder links to each
# data file and holds its own copies of the jokes; files the user made there
# are kept.
#   data-folder.sh DATA_DIR [NAMES_FILE]
# NAMES_FILE lists the data files by name, one a line; without it every file
# in DATA_DIR is one. Fails (status 1, nothing printed) when the folder cannot
# be made or written.
set -u
data=$(cd "$1" && pwd)
names_file="${2:-}"

case "${XDG_DATA_HOME:-}" in
  /*) work="$XDG_DATA_HOME/zumo" ;;
  *) work="$HOME/.local/share/zumo" ;;
esac
mkdir -p "$work" 2>/dev/null || exit 1
[ -w "$work" ] || exit 1

place() {
  name="$1"
  file="$data/$name"
  [ -e "$file" ] || return 0
  # A real file there is the user's and stays. Links are renewed, since the
  # data files may have moved. Jokes are copied: the joke input writes joke
  # files, which must never reach through a link.
  if [ -L "$work/$name" ] || [ ! -e "$work/$name" ]; then
    case "$name" in
      witz*.dat) rm -f "$work/$name" && cp "$file" "$work/$name" && chmod u+w "$work/$name" ;;
      *) ln -sfn "$file" "$work/$name" ;;
    esac
  fi
}

if [ -n "$names_file" ]; then
  while IFS= read -r name; do
    case "$name" in
      "" | */* | . | ..) ;; # only plain names inside the data folder
      *) place "$name" ;;
    esac
  done <"$names_file"
else
  for file in "$data"/*; do
    [ -f "$file" ] && place "$(basename "$file")"
  done
fi
printf '%s\n' "$work"
