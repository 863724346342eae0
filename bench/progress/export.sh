#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The CSV export of a long record against the sqlite3 command line writing
# the same CSV (the same bytes, checked with cmp): the median wall time of
# RUNS alternating runs each and the peak resident memory.
#   bench/progress/export.sh [BUILD_DIR] [ANSWERS] [RUNS]
set -euo pipefail
build=${1:-build}
answers=${2:-1000000}
runs=${3:-5}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME=$tmp
mkdir -p "$tmp/zumo"
"$build/bench/progress/progress_fill_record" "$tmp/zumo/fortschritt.sqlite" "$answers" 2

cat >"$tmp/export.sql" <<'SQL'
.headers off
.mode list
.separator ; "\r\n"
SELECT char(65279) || 'Kind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden';
SELECT c.name, strftime('%Y-%m-%d %H:%M:%S', a.time / 1000, 'unixepoch', 'localtime'),
  CASE a.kind WHEN 0 THEN 'mal' ELSE 'geteilt' END, a.row, a.number,
  CASE a.result WHEN 0 THEN 'richtig' WHEN 1 THEN 'richtig beim zweiten Versuch' ELSE 'Lösung gezeigt' END,
  a.ms
FROM answers AS a JOIN children AS c ON c.id = a.child ORDER BY a.time, a.child, a.id;
SQL

measure() { # measure <name> <command...>: appends "seconds kib" to $tmp/times-<name>
  local name=$1
  shift
  /usr/bin/time -f '%e %M' -a -o "$tmp/times-$name" "$@"
}
for _ in $(seq "$runs"); do
  measure zumo "$build/zumo" --export-progress "$tmp/zumo.csv"
  measure sqlite3 sh -c 'exec sqlite3 -readonly "$1" <"$2" >"$3"' sh "$tmp/zumo/fortschritt.sqlite" \
    "$tmp/export.sql" "$tmp/sqlite3.csv"
done
cmp -s "$tmp/zumo.csv" "$tmp/sqlite3.csv" || { echo "the two CSV files differ" >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%s answers, %s runs each, same CSV (%s bytes)\n' "$answers" "$runs" "$(stat -c %s "$tmp/zumo.csv")"
printf '%-8s %10s %12s\n' "" "median s" "peak MiB"
for name in zumo sqlite3; do
  seconds=$(cut -d' ' -f1 "$tmp/times-$name" | median)
  peak=$(cut -d' ' -f2 "$tmp/times-$name" | sort -n | tail -n1)
  printf '%-8s %10s %12.1f\n' "$name" "$seconds" "$(echo "$peak / 1024" | bc -l)"
done
z=$(cut -d' ' -f1 "$tmp/times-zumo" | median)
s=$(cut -d' ' -f1 "$tmp/times-sqlite3" | median)
if [ "$(echo "$s > 0" | bc)" = 1 ]; then
  printf 'ratio    %10.2f\n' "$(echo "$z / $s" | bc -l)"
fi
