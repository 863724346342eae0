#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A PostgreSQL server of a shell test's own, in DIR: a fresh cluster on a
# free port on 127.0.0.1 only (no Unix socket), password (SCRAM)
# authentication; as root the server runs as nobody.
#
#   postgres-server.sh start DIR     prints PORT=... and PGPASSFILE=... (the
#                                    superuser zumo_admin's line is in it)
#   postgres-server.sh class DIR NAME PC_LOGIN PC_PASSWORD TEACHER_LOGIN TEACHER_PASSWORD
#                                    runs the class schema and makes the class
#                                    with its two logins (added to DIR/pgpass)
#   postgres-server.sh stop DIR      stops it (start DIR again: same data, same port)
#
# As root, DIR's parent folders must let others through (chmod o+x).
# Exits 77 with the reason on stderr when no PostgreSQL server is installed.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
schema="${ZUMO_CLASS_SCHEMA:-$here/../../data/class/zumo-class.sql}"
superuser=zumo_admin

bin_dir() {
  local d
  for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -t/ -k4 -n -r); do
    if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then
      echo "$d"
      return 0
    fi
  done
  return 1
}

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

pg_start() {
  local dir="$1" bin="$2" port
  port="$(cat "$dir/port")"
  as_server_user "$bin/pg_ctl" --pgdata "$dir/data" --log "$dir/server.log" --wait \
    --options "-c listen_addresses=127.0.0.1 -c unix_socket_directories='' -c fsync=off -p $port" start >/dev/null
}

# A .pgpass field: ':' and '\' escaped.
pgpass_field() {
  printf '%s' "$1" | sed -e 's/\\/\\\\/g' -e 's/:/\\:/g'
}

sql() {
  local dir="$1"
  shift
  PGOPTIONS="-c client_min_messages=warning" PGPASSFILE="$dir/pgpass" psql -X -q -v ON_ERROR_STOP=1 \
    "host=127.0.0.1 port=$(cat "$dir/port") dbname=postgres user=$superuser" "$@"
}

command="${1:-}"
dir="${2:-}"
if [ -z "$command" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|class|stop DIR ..." >&2
  exit 2
fi
if ! bin="$(bin_dir)"; then
  echo "no PostgreSQL server installed (/usr/lib/postgresql/*/bin/initdb; Debian package postgresql)" >&2
  exit 77
fi

case "$command" in
  start)
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    if [ ! -d "$dir/data" ]; then
      password="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
      (umask 077 && printf '%s\n' "$password" >"$dir/superuser-password")
      if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody:nogroup "$dir"
        runuser -u nobody -- test -x "$dir" \
          || { echo "nobody cannot reach $dir: its parent folders must be open to others (chmod o+x)" >&2; exit 1; }
      fi
      as_server_user "$bin/initdb" --pgdata "$dir/data" --username "$superuser" \
        --pwfile "$dir/superuser-password" --auth scram-sha-256 --no-sync --no-instructions \
        --locale C --encoding UTF8 >"$dir/initdb.log"
      started=""
      for _ in 1 2 3; do
        free_port >"$dir/port"
        if pg_start "$dir" "$bin"; then
          started=1
          break
        fi
      done
      [ -n "$started" ] || { cat "$dir/server.log" >&2; exit 1; }
      (umask 077 && printf '127.0.0.1:%s:*:%s:%s\n' "$(cat "$dir/port")" "$superuser" "$password" >"$dir/pgpass")
    else
      pg_start "$dir" "$bin"
    fi
    echo "PORT=$(cat "$dir/port")"
    echo "PGPASSFILE=$dir/pgpass"
    ;;
  class)
    [ $# -eq 7 ] || { echo "usage: $0 class DIR NAME PC_LOGIN PC_PASSWORD TEACHER_LOGIN TEACHER_PASSWORD" >&2; exit 2; }
    name="$3" pc="$4" pc_password="$5" teacher="$6" teacher_password="$7"
    sql "$dir" --single-transaction -f "$schema" >/dev/null
    sql "$dir" -v name="$name" -v pc="$pc" -v pcpw="$pc_password" -v teacher="$teacher" \
      -v teacherpw="$teacher_password" >/dev/null <<'SQL'
CREATE ROLE :"pc" LOGIN PASSWORD :'pcpw' IN ROLE zumo_pc;
CREATE ROLE :"teacher" LOGIN PASSWORD :'teacherpw' IN ROLE zumo_teacher;
SELECT zumo.add_class(:'name', :'pc', :'teacher');
SQL
    port="$(cat "$dir/port")"
    printf '127.0.0.1:%s:*:%s:%s\n127.0.0.1:%s:*:%s:%s\n' "$port" "$(pgpass_field "$pc")" \
      "$(pgpass_field "$pc_password")" "$port" "$(pgpass_field "$teacher")" \
      "$(pgpass_field "$teacher_password")" >>"$dir/pgpass"
    ;;
  stop)
    as_server_user "$bin/pg_ctl" --pgdata "$dir/data" --wait --mode fast stop >/dev/null
    ;;
  *)
    echo "unknown command $command" >&2
    exit 2
    ;;
esac
