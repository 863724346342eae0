#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts Zumo's starter profile in place as the user's zumo.ini, so that the
# first run rewards with the shipped pictures and praise texts. An existing
# zumo.ini is never touched.
#   starter-profile.sh [STARTER_INI]   (default: data/zumo-starter.ini here)
set -euo pipefail

source_ini="${1:-$(dirname "$0")/../data/zumo-starter.ini}"
config_home="${XDG_CONFIG_HOME:-}"
case "$config_home" in
  /*) ;;
  *) config_home="$HOME/.config" ;;  # unset, empty or relative: the default
esac
dir="$config_home/zumo"
target="$dir/zumo.ini"

if [ -e "$target" ] || [ -L "$target" ]; then
  exit 0
fi
if [ ! -r "$source_ini" ]; then
  echo "starter-profile: $source_ini not found" >&2
  exit 1
fi
mkdir -p "$dir"
tmp="$(mktemp "$dir/.zumo.ini.XXXXXX")"
trap 'rm -f "$tmp"' EXIT
cat "$source_ini" >"$tmp"
chmod 644 "$tmp"
# -n: a zumo.ini that appeared meanwhile wins.
mv -n "$tmp" "$target"
