# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks over AT-SPI before session.sh: skips (exit 77) when
# Debian's Python lacks the AT-SPI bindings or D-Bus or the AT-SPI registry
# is missing, else runs the calling script again on a private session bus,
# so the AT-SPI bus it starts is the check's own. Sets `python`.
python=/usr/bin/python3
[ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null \
  || { echo "SKIP: python3-pyatspi missing"; exit 77; }
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session missing"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core missing"; exit 77; }
# The AT-SPI bus puts its socket in the runtime folder (else in ~/.cache,
# where another run would take it over): a folder of this run's own.
if [ -z "${ZUMO_IN_DBUS:-}" ]; then
  export ZUMO_IN_DBUS=1
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  dbus-run-session -- "$0" "$@"
  exit
fi
