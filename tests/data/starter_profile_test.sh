#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# starter-profile.sh puts the starter profile where the program looks for
# zumo.ini, and only when there is none.
set -euo pipefail
script="$1"
starter="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Case table: name, XDG_CONFIG_HOME (- for unset), where zumo.ini must land.
while read -r name xdg expected; do
  home="$work/$name/home"
  mkdir -p "$home"
  if [ "$xdg" = - ]; then
    env -u XDG_CONFIG_HOME HOME="$home" "$script" "$starter"
  else
    xdg="${xdg//@/$work/$name}"
    HOME="$home" XDG_CONFIG_HOME="$xdg" "$script" "$starter"
  fi
  target="$work/$name/$expected"
  cmp -s "$starter" "$target" || fail "$name: no starter profile at $expected"
  [ -w "$target" ] || fail "$name: $expected is not writable"
  [ -z "$(find "$work/$name" -name '.zumo.ini.*')" ] || fail "$name: temporary file left"
done <<'CASES'
default - home/.config/zumo/zumo.ini
xdg @/xdg xdg/zumo/zumo.ini
relative-xdg relative/dir home/.config/zumo/zumo.ini
CASES

# An existing profile is kept byte for byte.
home="$work/existing"
mkdir -p "$home/.config/zumo"
printf '[Parameter]\nAufgaben=12\n' >"$home/.config/zumo/zumo.ini"
env -u XDG_CONFIG_HOME HOME="$home" "$script" "$starter"
[ "$(cat "$home/.config/zumo/zumo.ini")" = "$(printf '[Parameter]\nAufgaben=12')" ] || fail "existing zumo.ini changed"

# A missing starter profile is an error that creates nothing.
home="$work/missing"
mkdir -p "$home"
if env -u XDG_CONFIG_HOME HOME="$home" "$script" "$work/none.ini" 2>/dev/null; then
  fail "missing starter profile reported as success"
fi
[ ! -e "$home/.config/zumo/zumo.ini" ] || fail "zumo.ini made from nothing"
echo ok
