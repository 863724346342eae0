# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end checks: runs the calling script under Xvfb (or
# skips with 77 when the X tools are missing), with a fresh home and private
# runtime folder, where the help viewer keeps its FIFO and its process id. A
# viewer still running at the end, and the process in $pid, are stopped.
# Set before sourcing: `tools`, the X tools the script needs.
#
# The helpers below wait for the state a step needs instead of for a fixed
# time: on a loaded machine a window can take seconds to appear, to take the
# keyboard or to go, and a key sent too early goes to another window.
for tool in xvfb-run $tools; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
if [ -z "${ZUMO_IN_XVFB:-}" ]; then
  export ZUMO_IN_XVFB=1
  # ZUMO_XVFB_SERVERNUM fixes the display number, for test runs side by side;
  # else the first free one is taken (xvfb-run -a looks at the lock only).
  display=$("$(dirname "${BASH_SOURCE[0]}")/free_display.sh" "${ZUMO_XVFB_SERVERNUM:-}")
  # -noreset: the server resets when its last client leaves (a window search,
  # a program that ended), and refuses a program connecting meanwhile.
  exec xvfb-run -n "$display" -s '-screen 0 1024x768x24 -noreset' "$0" "$@"
fi

unset QT_QPA_PLATFORM
# The server answers before anything is started on it.
if command -v xdotool >/dev/null; then
  for _ in $(seq 300); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
  done
fi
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

# A failure names the windows then shown and, where the script has an output
# folder in $out, leaves a picture of the whole screen there.
fail() {
  if [ -n "${out:-}" ]; then import -window root "$out/$(basename "$0" .sh)-failed.png" 2>/dev/null || true; fi
  local w
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    echo "window $w '$(xdotool getwindowname "$w" 2>/dev/null)'" >&2
  done
  echo "keyboard at $(xdotool getwindowfocus 2>/dev/null)" >&2
  echo "FAIL: $*" >&2
  exit 1
}
# A process that ended but was not yet reaped counts as ended.
running() { [ -e "/proc/$1" ] && ! grep -q ') Z ' "/proc/$1/stat" 2>/dev/null; }

# How long a step may take before it counts as failed, in seconds.
patience=${ZUMO_E2E_PATIENCE:-30}
# within <seconds> <command...>: succeeds once the command does, asked anew
# every tenth of a second; fails when it has not within that time.
within() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
# search <xdotool search arguments>: the windows found, one a line. A search
# breaks off with an X error when a window it looks at goes away, as a
# closing menu does; it is then made again. Without a match it fails.
search() {
  local _ found
  for _ in $(seq 20); do
    if found=$(xdotool search "$@" 2>"$tmp/search.err"); then
      echo "$found"
      return 0
    fi
    [ -s "$tmp/search.err" ] || return 1
  done
  return 1
}
visible() { search --onlyvisible --name "$1" >/dev/null; }
hidden() { ! visible "$1"; }
# gone <title pattern>: no window of that title is shown any more.
gone() { within "$patience" hidden "$1"; }
first_shown() {
  found=$(search --onlyvisible --name "$1" | head -n1) || true
  [ -n "$found" ]
}
# shown <title pattern>: prints the id of the first window of that title once
# it is shown.
shown() {
  local found=""
  within "$patience" first_shown "$1" || true
  echo "$found"
}
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# focused <window>: the window has the keyboard, so keys sent now reach it.
focused() { within "$patience" has_keyboard "$1"; }
# appears <title pattern>: prints the id of the first window of that title
# once it is shown and has the keyboard; prints nothing when it does not.
appears() {
  local w
  w=$(shown "$1")
  if [ -n "$w" ] && focused "$w"; then echo "$w"; fi
}
menu_shown() {
  local w
  for w in $(search --onlyvisible --classname '^zumo$'); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
# menu_opens: a menu of the program drops down (it takes the keyboard when
# shown). A menu is the program's one window placed without asking the window
# manager; the window type Qt gives it is not kept when the menu is shown again.
menu_opens() { within "$patience" menu_shown; }
not_running() { ! running "$1"; }
# ended <process>: the process has ended.
ended() { within "$patience" not_running "$1"; }
# quit_program <window>: Alt+F4 in the program's main window ends the program
# in $pid, with status 0.
quit_program() {
  focused "$1" || fail "the main window does not have the keyboard"
  xdotool key --clearmodifiers alt+F4
  ended "$pid" || fail "Alt+F4 did not end the program"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 0 ] || fail "program ended with status $status"
}

# The answers in the practice record so far, of all children, as
# --export-progress of the program $zumo lists them: each task answered right
# adds one, a wrong answer none.
recorded() {
  "$zumo" --export-progress "$tmp/recorded.csv" >/dev/null 2>&1 || fail "--export-progress failed"
  echo $(($(wc -l <"$tmp/recorded.csv") - 1))
}
# The answer just sent was taken: as wrong ("OH !" shows) or as right (the
# record holds one answer more than `before`).
taken() { visible '^OH !$' || [ "$(recorded)" -gt "$before" ]; }
# answer_by_trying <row>: answers the task on show in the exercise dialog $dlg
# by trying 1 × row … 10 × row until one is taken as right; a wrong one is
# answered "Nochmal" (Enter) and its digits erased.
answer_by_trying() {
  local row=$1 m before
  for m in $(seq 10); do
    xdotool key BackSpace BackSpace
    xdotool type --delay 50 "$((row * m))"
    before=$(recorded)
    xdotool key Return
    within "$patience" taken || fail "the answer $((row * m)) was not taken"
    visible '^OH !$' || return 0
    focused "$(shown '^OH !$')" || fail "the wrong-answer dialog did not get the keyboard"
    xdotool key Return
    gone '^OH !$' || fail "wrong-answer dialog did not close on Enter"
    # The exercise dialog has the keyboard again: the next digits reach it.
    focused "$dlg" || fail "the exercise dialog did not get the keyboard back"
  done
  fail "no multiple of $row from 1 to 10 times was taken as the answer"
}
