# Sourced by the end-to-end checks: runs the calling script under Xvfb (or
# skips with 77 when the X tools are missing), with a fresh home and private
# runtime folder, where the help viewer keeps its FIFO and its process id. A
# viewer still running at the end, and the process in $pid, are stopped.
# Set before sourcing: `tools`, the X tools the script needs.
for tool in xvfb-run $tools; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
if [ -z "${ZUMO_IN_XVFB:-}" ]; then
  export ZUMO_IN_XVFB=1
  # ZUMO_XVFB_SERVERNUM fixes the display number, for test runs side by side.
  if [ -n "${ZUMO_XVFB_SERVERNUM:-}" ]; then
    # The server of the check before on that number may still be going away.
    for _ in $(seq 50); do
      [ -e "/tmp/.X$ZUMO_XVFB_SERVERNUM-lock" ] || break
      sleep 0.1
    done
    exec xvfb-run -n "$ZUMO_XVFB_SERVERNUM" -s '-screen 0 1024x768x24' "$0" "$@"
  fi
  exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$@"
fi

unset QT_QPA_PLATFORM
tmp=$(mktemp -d)
fifo=$tmp/run/zumo-hilfe.fifo
pidfile=$fifo.pid
cleanup() {
  if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -s "$pidfile" ]; then kill "$(cat "$pidfile")" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }
# A process that ended but was not yet reaped counts as ended.
running() { [ -e "/proc/$1" ] && ! grep -q ') Z ' "/proc/$1/stat" 2>/dev/null; }
