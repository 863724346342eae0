#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "zumo --export-progress" and "--export-summary" as a script runs them, into
# whatever the name stands for: a FIFO and device nodes made here are written
# into and stay what they are, a full device, a full or closed standard output
# and a damaged record end with a message and a non-zero status, an option or
# an unreadable name where the file belongs is refused, and the files open
# with their umlauts in a reader that honours the byte-order mark. No window.
# Usage: export_e2e.sh <zumo>
set -euo pipefail
zumo=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/.local/share XDG_CONFIG_HOME=$tmp/home/.config
export DISPLAY= QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
cd "$tmp"
skipped=""

# run <expected status> <args...>: runs zumo, its standard error in $tmp/err.
run() {
  local expected=$1 status=0
  shift
  "$zumo" "$@" 2>"$tmp/err" || status=$?
  [ "$status" = "$expected" ] || fail "zumo $* ended with $status, not $expected: $(cat "$tmp/err")"
}
said() { grep -q "$1" "$tmp/err" || fail "no message \"$1\" but: $(cat "$tmp/err")"; }

# Without a record, both exports are their header line; no record is made.
run 0 --export-progress answers.csv
run 0 --export-summary summary.csv
[ ! -e "$XDG_DATA_HOME/zumo/fortschritt.sqlite" ] || fail "the export made a record"
python3 - answers.csv summary.csv <<'EOF' || fail "the CSV files do not read as expected"
import csv, sys
expected = {
    "answers.csv": ["Kind", "Zeit", "Rechenart", "Reihe", "Zahl", "Ergebnis", "Millisekunden"],
    "summary.csv": ["Kind", "Aufgabe", "Stand", "Antworten", "Richtig beim ersten Versuch",
                    "Zuletzt geübt", "Fällig"],
}
for name in sys.argv[1:]:
    raw = open(name, "rb").read()
    assert raw.startswith(b"\xef\xbb\xbf") and raw.endswith(b"\r\n"), raw
    with open(name, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    assert rows == [expected[name]], rows
EOF

# A FIFO a reader waits on gets the bytes and stays a FIFO.
mkfifo pipe
cat pipe >from-pipe &
reader=$!
run 0 --export-summary pipe
wait "$reader"
[ -p pipe ] || fail "the FIFO was replaced"
cmp -s from-pipe summary.csv || fail "the FIFO's reader got: $(od -c from-pipe | head)"

# Standard output: "-" alone; full or closed is told.
"$zumo" --export-progress - >stdout.csv || fail "--export-progress - failed"
cmp -s stdout.csv answers.csv || fail "standard output got other bytes"
run 1 --export-progress - >/dev/full
said 'Die Ausgabe kann nicht geschrieben werden: kein Platz mehr frei'
run 1 --export-progress - >&-
said 'Die Ausgabe kann nicht geschrieben werden: die Ausgabe ist geschlossen'

# Device nodes of this test's own: the null device is written into, the full
# one is told, a disk's is refused; each stays what it was.
if mknod null c 1 3 2>/dev/null && mknod full c 1 7 && mknod disk b 7 0; then
  run 0 --export-progress null
  [ -c null ] || fail "the null device's node was replaced"
  run 1 --export-progress full
  said "Die Datei „full“ kann nicht geschrieben werden: kein Platz mehr frei"
  [ -c full ] || fail "the full device's node was replaced"
  run 1 --export-summary disk
  [ -b disk ] || fail "the disk's node was replaced"
else
  skipped="making device nodes needs root"
fi

# An option where the file belongs, and a name that is not text.
run 2 --export-progress --help
said 'Nach --export-progress fehlt der Name der Datei'
[ ! -e ./--help ] || fail "a file named --help was written"
run 2 --export-summary=-x
mkdir names
run 2 --export-progress "names/x"$'\xff'".csv"
said 'Zeichenkodierung'
[ -z "$(ls -A names)" ] || fail "a file was written under another name: $(ls names)"

# A record that is no database: moved aside, told, and not exported as empty.
mkdir -p "$XDG_DATA_HOME/zumo"
head -c 8192 /dev/urandom >"$XDG_DATA_HOME/zumo/fortschritt.sqlite"
run 1 --export-progress damaged.csv
said 'beschädigt'
[ ! -e damaged.csv ] || fail "an export of the damaged record was written"
ls "$XDG_DATA_HOME"/zumo/fortschritt.sqlite.*.defekt >/dev/null || fail "the damaged record was not kept"

if [ -n "$skipped" ]; then
  echo "export checked; skipped: $skipped"
  exit 77
fi
echo "export checked"
