#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what is missing, builds in build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
# Only warnings and errors from configuring; the build shows its progress.
cmake -S . -B build -G Ninja --log-level=NOTICE
cmake --build build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 600
