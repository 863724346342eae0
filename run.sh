#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what is missing, builds, and starts Zumo as the installed launcher
# does: in the per-user folder $XDG_DATA_HOME/zumo (~/.local/share/zumo),
# linking to the files the build made, so that what the user makes (new
# jokes) stays there and never lands in build/.
set -euo pipefail
cd "$(dirname "$0")"
root="$(pwd)"
./scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build
scripts/starter-profile.sh
work="$(scripts/data-folder.sh build/data build/zumo-data-files.txt)" || {
  echo "run.sh: no per-user data folder can be made (${XDG_DATA_HOME:-$HOME/.local/share}/zumo)" >&2
  exit 1
}
cd "$work"
exec "$root/build/zumo" "$@"
