#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A manual check with a real screen reader: Orca, speaking through
# speech-dispatcher and espeak-ng into a silent sound card, follows a run of
# five tasks of the 1-row (one answered wrong first, then tried again, so the
# run ends in a joke), then a run whose first task is solved with "Lösen".
# What Orca said is printed, one utterance a line: every task, the praise,
# the joke and the solution must be among them.
# Needs, installed by hand (the test suite does not): orca speech-dispatcher
# espeak-ng, besides xvfb, xdotool, dbus and python3-pyatspi.
# Usage: scripts/orca-check.sh [build dir] [X display number]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
display=${2:-76}
for tool in orca speech-dispatcher espeak-ng xvfb-run xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "orca-check: $tool missing" >&2; exit 1; }
done
python=/usr/bin/python3
"$python" -c 'import pyatspi' || { echo "orca-check: python3-pyatspi missing" >&2; exit 1; }

if [ -z "${ZUMO_ORCA_INSIDE:-}" ]; then
  export ZUMO_ORCA_INSIDE=1
  # The AT-SPI bus puts its socket in the runtime folder (else in ~/.cache,
  # where another run would take it over): a folder of this run's own.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  xvfb-run -n "$display" -s '-screen 0 1024x768x24 -noreset' dbus-run-session -- "$0" "$build" "$display"
  exit
fi

out=$(mktemp -d)
export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_RUNTIME_DIR=$out/run
mkdir -p "$XDG_CONFIG_HOME/zumo" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The starter profile's praise texts, five tasks, jokes as the reward.
sed 's/^\[Parameter\]\r\?$/[Parameter]\nAufgaben=5\nBelohnungsart=1\nSound=0/' \
  "$root/data/zumo-starter.ini" >"$XDG_CONFIG_HOME/zumo/zumo.ini"
# German voice; sound goes to ALSA's null device, so nothing waits for a card.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
DefaultLanguage "de"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

# Orca's log holds each utterance as "SPEECH OUTPUT: '...'". Braille is off:
# without a braille display Orca waits for it.
orca -d braille -d braille-monitor -d main-window --debug-file="$out/orca.log" >"$out/orca.out" 2>&1 &
orca=$!
(cd "$build/data" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$build/zumo") &
zumo=$!
stop() {
  kill "$zumo" 2>/dev/null || true
  # Orca writes its log out when it ends.
  kill "$orca" 2>/dev/null || true
  for _ in $(seq 100); do [ -e "/proc/$orca" ] || break; sleep 0.2; done
  kill -9 "$orca" 2>/dev/null || true
  local spd=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
  if [ -s "$spd" ]; then kill "$(cat "$spd")" 2>/dev/null || true; fi
}
trap stop EXIT

# The answer to the task on show, read as a screen reader reads it.
answer() {
  "$python" - <<'PY'
import re, pyatspi
def walk(o):
    yield o
    for c in o:
        if c is not None:
            yield from walk(c)
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "zumo":
        for o in walk(app):
            m = re.match(r"Aufgabe \d+ von \d+: (\d+) mal (\d+) ist gleich", o.name or "")
            if m:
                print(int(m.group(1)) * int(m.group(2)))
                raise SystemExit
PY
}
# Orca speaks at its own pace: each step waits long enough for it to finish.
say() { sleep "${1:-3}"; }
open_row_one() {
  # The first Alt after the main window comes back only wakes its menu bar.
  xdotool key alt; say 2
  xdotool key Escape; say 2
  xdotool key alt Right; say 2
  xdotool key Down; say 2
  xdotool key Return; say 5
}

for _ in $(seq 100); do xdotool search --name '^Zumo für Windows' >/dev/null 2>&1 && break; sleep 0.2; done
say 5
open_row_one
for task in 1 2 3 4 5; do
  if [ "$task" = 2 ]; then
    xdotool type 0; say 2
    xdotool key Return; say 6 # wrong: "OH !"
    xdotool key Return; say 5 # "Nochmal"
    xdotool key BackSpace; say 2
  fi
  xdotool type --delay 500 "$(answer)"; say 2
  xdotool key Return; say 4 # the praise
  xdotool key Return; say 5 # the next task, or the joke
done
say 8
xdotool key Return; say 4 # the joke closes
open_row_one
xdotool type 0; say 2
xdotool key Return; say 6
xdotool key Escape; say 8 # "Lösen": the solution
xdotool key Escape; say 3
stop
trap - EXIT
# An utterance runs from its mark to the speech settings after it, over
# several lines for a joke.
awk '/SPEECH OUTPUT: /{sub(/^.*SPEECH OUTPUT: \047/, ""); on=1}
  on{line=$0; if (sub(/\047 ?\{\047established.*$/, "", line)) {print line; on=0} else print line}' "$out/orca.log"
# ZUMO_ORCA_LOG names a file to keep Orca's whole log in.
if [ -n "${ZUMO_ORCA_LOG:-}" ]; then cp "$out/orca.log" "$ZUMO_ORCA_LOG"; fi
rm -rf "$out"
