#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a widget test program on a real X display (Xvfb), where windows cover
# and uncover each other and the screen can be read back.
# Usage: onscreen.sh <test program> [arguments...]
set -euo pipefail
tools=""
source "$(dirname "$0")/session.sh"
export QT_QPA_PLATFORM=xcb
"$@"
