#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "zumo --setup-class" as the school's administrator runs it, against a
# PostgreSQL server of the test's own: from nothing, again on the set-up
# server, the configured server when none is given, a password on the command
# line left unused and never printed, and a server that cannot be reached or
# none at all told with exit status 1. No window.
# Usage: setupclass_e2e.sh <zumo> <postgres-server.sh>
set -euo pipefail
zumo=$1
server_script=$2
tmp=$(mktemp -d)
# The server runs as nobody when the test runs as root, and must reach its folder.
chmod 711 "$tmp"
server="$tmp/server"
cleanup() {
  "$server_script" stop "$server" >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/.local/share XDG_CONFIG_HOME=$tmp/home/.config
export DISPLAY= QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"

source "$(dirname "$0")/test_server.sh"
export PGPASSFILE
admin="host=127.0.0.1 port=$PORT dbname=postgres user=zumo_admin"

# run <expected status> <args...>: standard output in $tmp/out, standard error in $tmp/err.
run() {
  local expected=$1 status=0
  shift
  "$zumo" "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
  [ "$status" = "$expected" ] || fail "zumo $* ended with $status, not $expected: $(cat "$tmp/out" "$tmp/err")"
}
said() { grep -q "$2" "$tmp/$1" || fail "no \"$2\" on $1 but: $(cat "$tmp/$1")"; }
psql_admin() { psql -X -q -t -A -v ON_ERROR_STOP=1 "$admin" -c "$1"; }

run 0 --setup-class "$admin"
said out "Der Klassenserver ist eingerichtet"
[ ! -s "$tmp/err" ] || fail "a first set-up told: $(cat "$tmp/err")"
[ "$(psql_admin "SELECT count(*) FROM pg_roles WHERE rolname IN ('zumo_pc', 'zumo_teacher')")" = 2 ] \
  || fail "the two roles were not made"

# The configured server, from zumo.ini, when none is given; its data stays.
psql_admin "CREATE ROLE pc_3b LOGIN IN ROLE zumo_pc; CREATE ROLE lehrer_3b LOGIN IN ROLE zumo_teacher;
  SELECT zumo.add_class('3b', 'pc_3b', 'lehrer_3b')" >/dev/null
mkdir -p "$XDG_CONFIG_HOME/zumo"
printf '[Klasse]\r\nServer=%s\r\n' "$admin" >"$XDG_CONFIG_HOME/zumo/zumo.ini"
run 0 --setup-class
said out "schon eingerichtet"
said out "(1)"

# A password given on the command line is not used (the pass file's is) and not printed.
run 0 --setup-class "$admin password=Geheimwort"
said err "verwendet das Passwort"
said out "schon eingerichtet"
if grep -q Geheimwort "$tmp/out" "$tmp/err"; then fail "the password was printed"; fi

# Nobody listening, a wrong password, an unreadable connection: a message and exit 1.
run 1 --setup-class "host=127.0.0.1 port=1 dbname=postgres user=zumo_admin"
said err "kann nicht eingerichtet werden"
printf '127.0.0.1:%s:*:zumo_admin:falsch\n' "$PORT" >"$tmp/wrong.pgpass"
chmod 600 "$tmp/wrong.pgpass"
PGPASSFILE="$tmp/wrong.pgpass" run 1 --setup-class "$admin"
said err "password authentication failed"
run 1 --setup-class "host='unclosed"
said err "nicht lesbar"

# Without a server given or configured.
rm "$XDG_CONFIG_HOME/zumo/zumo.ini"
run 1 --setup-class
said err "kein Klassenserver eingestellt"
echo ok
