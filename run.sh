#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what is missing, builds, and starts Zumo in its data folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build
if [ -x scripts/starter-profile.sh ]; then
  scripts/starter-profile.sh
fi
cd build/data
exec ../zumo "$@"
