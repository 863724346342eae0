#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Zumo needs to build, test and run.
# The list below is the only place where they are named. When every package is
# already installed this is a quick check and touches nothing.
set -euo pipefail

PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  libxkbcommon-dev # looked for by Qt's CMake files for Qt6::Gui
  libpulse-dev libasound2-dev # the sound module plays through PulseAudio, else ALSA
  qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools
  qt6-svg-dev libqt6svg6
  libqt6sql6-sqlite libsqlite3-dev # the record calls SQLite itself for its progress handler
  qt6-translations-l10n
  qt6-qpa-plugins
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  xvfb xauth xdotool imagemagick x11-utils
  pulseaudio pulseaudio-utils libfaketime faketime
  sox
  sqlite3 time bc # bench/progress/export.sh: the sqlite3 command line's CSV, wall time and peak memory
  clang-14 libclang-rt-14-dev
  clang-format clang-tidy clang-tools python3 # scripts/check-style.sh: formatting, names, run-clang-tidy
  desktop-file-utils appstream
  lintian file man-db
  xdg-utils
  dbus-bin at-spi2-core python3-pyatspi # the screen-reader check over AT-SPI on a private session bus
  poppler-utils # the map's printout: pdftotext and pdftoppm read the PDF in its test
  libqt6sql6-psql # the class server: Qt SQL's PostgreSQL driver
  postgresql # the class server's tests start a PostgreSQL 15 of their own
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "error: packages missing (${missing[*]}) and neither root nor sudo available" >&2
    exit 1
  fi
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "error: packages missing (${missing[*]}) and no apt-get to install them (Debian 12 expected)" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -qq; then
  echo "error: apt-get update failed; cannot install ${missing[*]}" >&2
  exit 1
fi
if ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "error: could not install one of: ${missing[*]}" >&2
  exit 1
fi
