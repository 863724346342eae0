# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the class checks: starts the test's PostgreSQL server in
# $server with $server_script, skips (exit 77) with its reason when no server
# is installed, and sets PORT and PGPASSFILE as the server script prints them.
# Needs $tmp and a fail function.
status=0
started=$("$server_script" start "$server" 2>"$tmp/start.err") || status=$?
if [ "$status" = 77 ]; then
  echo "SKIP: $(cat "$tmp/start.err")"
  exit 77
fi
[ "$status" = 0 ] || fail "the test server did not start: $(cat "$tmp/start.err")"
eval "$started"
