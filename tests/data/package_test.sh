#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from the build and checks it as Debian would:
# lintian finds no error and no warning that the package's own overrides do
# not explain, and the control data name what the program looks for.
#   package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
command -v lintian >/dev/null || { echo "SKIP: lintian missing"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/zumo_*.deb)

# Overridden findings are not listed; each override gives its reason.
findings=$(lintian --pedantic -I "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if echo "$findings" | grep -qE '^[EW]: '; then
  fail "lintian: $(echo "$findings" | grep -E '^[EW]: ')"
fi
[ -z "$findings" ] || echo "lintian notes: $findings"

control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Section)" = education ] || fail "section $(control Section)"
control Suggests | grep -q 'gnome-calculator' || fail "no calculator suggested"
control Suggests | grep -q 'gnome-clocks' || fail "no clock suggested"
# Sound plays through PulseAudio, or through ALSA where no server runs.
control Depends | grep -q 'libpulse0' || fail "libpulse0 not among the dependencies"
control Recommends | grep -q 'libasound2' || fail "libasound2 not recommended"
control Recommends | grep -q 'libqt6sql6-psql' || fail "the PostgreSQL driver for a class server not recommended"
if control Depends | grep -q 'multimedia'; then fail "still depends on Qt Multimedia: $(control Depends)"; fi
control Description | grep -q 'Einmaleins' || fail "no German description"
[ "$(control Description | wc -l)" -gt 3 ] || fail "extended description missing"

# Binaries are stripped, debug information stays in the build.
dpkg-deb -x "$deb" "$work/root"
for program in "$work"/root/usr/libexec/zumo/zumo "$work"/root/usr/libexec/zumo/zumo-hilfe; do
  file "$program" | grep -q ', stripped' || fail "not stripped: $program"
done
# Both manual pages are readable by man.
for page in usr/share/man/man6/zumo.6.gz usr/share/man/de/man6/zumo.6.gz; do
  [ -f "$work/root/$page" ] || fail "no manual page $page"
  zcat "$work/root/$page" | MANWIDTH=80 man -l --warnings - 2>"$work/man.err" >/dev/null
  [ ! -s "$work/man.err" ] || fail "man page $page: $(cat "$work/man.err")"
done
echo ok
