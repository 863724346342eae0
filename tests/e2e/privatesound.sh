# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by end-to-end checks after session.sh: a private PulseAudio server
# whose only sink is a null sink, and a recorder of that sink's monitor.
# Programs started afterwards play into it (PULSE_SERVER is exported). The
# sink never rewinds, which would hide a cue's start from the monitor.
# The caller defines `fail`; recordings are copied to $out.
pulse=$tmp/pulse
mkdir -p "$pulse"
chmod 700 "$pulse"
PULSE_RUNTIME_PATH=$pulse/runtime PULSE_STATE_PATH=$pulse/state \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  --realtime=no --high-priority=no --log-target=file:"$pulse/log" \
  -L "module-null-sink sink_name=zumo_cues norewinds=1" \
  -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1" &
pulse_pid=$!
export PULSE_SERVER=unix:$pulse/native
recorder=""
stop_sound() {
  if [ -n "$recorder" ]; then kill "$recorder" 2>/dev/null || true; fi
  kill "$pulse_pid" 2>/dev/null || true
}
trap 'stop_sound; cleanup' EXIT
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "private PulseAudio server did not start"

# Records what reaches the null sink into $tmp/<name>.raw until stop_recording.
rate=22050
start_recording() {
  recording=$tmp/$1.raw
  parec -d zumo_cues.monitor --format=s16le --rate=$rate --channels=1 >"$recording" &
  recorder=$!
  # Recording starts once the recorder's stream is connected.
  for _ in $(seq 50); do
    [ -n "$(pactl list short source-outputs)" ] && break
    sleep 0.1
  done
  [ -n "$(pactl list short source-outputs)" ] || fail "the recorder did not connect"
  sleep 0.2
}
stop_recording() {
  kill "$recorder"
  wait "$recorder" 2>/dev/null || true
  recorder=""
  cp "$recording" "$out/$(basename "$0" _e2e.sh)-$(basename "$recording")"
}
# Seconds between the first and the last sample above 2 % of full scale.
sounding() {
  sox "$@" -n silence 1 0.02 2% reverse silence 1 0.02 2% reverse stat 2>&1 |
    awk '/^Length/{print $3} END{if (NR == 0) print 0}' | head -n1
}
recorded_length() { sounding -t raw -r $rate -e signed -b 16 -c 1 "$recording"; }
