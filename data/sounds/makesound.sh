#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes one of the program's sounds with sox:  makesound.sh <name> <output.wav>
# Every sound is 44.1 kHz mono 16-bit PCM, normalised to -1 dBFS and ends in
# 0.3 s of silence, because the player cuts off the last moments of a sound.
# -R keeps the noise sources repeatable, so every build makes the same files.
set -euo pipefail

name=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SOX=(sox -R -D)
# Parts are kept in floating point, so mixing and normalising add no noise.
FMT=(-r 44100 -c 1 -e floating-point -b 32)
OUT=(-r 44100 -c 1 -e signed-integer -b 16)

# third <seconds>: a third of it, the length of a note's release.
third() { awk -v t="$1" 'BEGIN { print t / 3 }'; }

# tone <file> <seconds> <synth arguments...>: a tone with a short attack and a
# gentle release, so no note clicks.
tone() {
  local file=$1 len=$2
  shift 2
  "${SOX[@]}" -n "${FMT[@]}" "$work/$file" synth "$len" "$@" fade h 0.01 "$len" "$(third "$len")"
}

# brass <file> <seconds> <note...>: a bright chord of sawtooth voices, softened
# by a low-pass filter, like a small brass band.
brass() {
  local file=$1 len=$2
  shift 2
  local chain=(synth "$len" sawtooth "$1")
  shift
  for note in "$@"; do
    chain+=(synth "$len" sawtooth mix "$note")
  done
  "${SOX[@]}" -n "${FMT[@]}" "$work/$file" "${chain[@]}" lowpass 2200 fade h 0.02 "$len" "$(third "$len")"
}

# finish <inputs...>: joins the parts, normalises and appends the silence.
finish() {
  "${SOX[@]}" "$@" "$work/joined.wav"
  "${SOX[@]}" "$work/joined.wav" "${OUT[@]}" "$out" gain -n -1 pad 0 0.3
}

case $name in
hihoo)
  # "Hi-hoo!": a quick whistle up, then a long, happy "hoo" that swings and
  # falls, over a bright little arpeggio.
  tone hi.wav 0.18 sine 660:1040 synth 0.18 sine mix 1320:2080 vol 0.4
  tone hoo.wav 0.7 sine 1040:880 synth 0.7 sine fmod 6 0 0 30 tremolo 6 20
  tone a1.wav 0.12 pluck C5
  tone a2.wav 0.12 pluck E5
  tone a3.wav 0.12 pluck G5
  tone a4.wav 0.5 pluck C6
  "${SOX[@]}" "$work/hi.wav" "$work/hoo.wav" "$work/voice.wav"
  "${SOX[@]}" "$work/a1.wav" "$work/a2.wav" "$work/a3.wav" "$work/a4.wav" "$work/bells.wav" pad 0.1
  "${SOX[@]}" -m -v 0.6 "$work/voice.wav" -v 0.35 "$work/bells.wav" "$work/mixed.wav"
  finish "$work/mixed.wav"
  ;;
gemein)
  # A teasing "wah, wah, wah, waaah" of a trombone sliding down: try again!
  brass w1.wav 0.3 Bb3
  brass w2.wav 0.3 A3
  brass w3.wav 0.3 Ab3
  brass w4.wav 0.9 G3
  "${SOX[@]}" "$work/w4.wav" "$work/w4wobble.wav" tremolo 5 60
  finish "$work/w1.wav" "$work/w2.wav" "$work/w3.wav" "$work/w4wobble.wav"
  ;;
tusch)
  # Fanfare "ta-daa!": a short chord, a breath, and a long bright major chord.
  brass ta.wav 0.14 G4 B4 D5
  "${SOX[@]}" -n "${FMT[@]}" "$work/gap.wav" trim 0 0.06
  brass daa.wav 1.2 C5 E5 G5 C4
  "${SOX[@]}" "$work/daa.wav" "$work/daashine.wav" tremolo 7 15
  "${SOX[@]}" "$work/ta.wav" "$work/gap.wav" "$work/daashine.wav" "$work/fanfare.wav" reverb 25
  finish "$work/fanfare.wav"
  ;;
nananana)
  # The sing-song "na-na, na-na-na" (sol, mi, la, sol, mi) in a soft voice,
  # sung twice, the second time a little higher.
  i=0
  for note in G4:0.22 E4:0.22 A4:0.16 G4:0.22 E4:0.36 A4:0.22 F#4:0.22 B4:0.16 A4:0.22 F#4:0.46; do
    i=$((i + 1))
    tone "n$i.wav" "${note#*:}" triangle "${note%%:*}" synth "${note#*:}" sine mix "${note%%:*}" bandpass 900 1.2
  done
  finish "$work"/n{1..10}.wav
  ;;
beifall)
  # Applause: twelve people clapping, each at a pace of their own, starting a
  # little apart; it swells and fades out.
  for c in 1 2 3; do
    "${SOX[@]}" -n "${FMT[@]}" "$work/clap$c.wav" synth 0.035 whitenoise fade q 0.001 0.035 0.03 \
      bandpass $((700 + 600 * c)) 0.5
  done
  mixin=()
  i=0
  for clapper in 0.21:0.00:1 0.24:0.05:2 0.19:0.11:3 0.27:0.02:1 0.22:0.15:2 0.25:0.08:3 \
    0.20:0.03:2 0.23:0.12:1 0.26:0.07:3 0.18:0.09:1 0.28:0.13:2 0.215:0.04:3; do
    i=$((i + 1))
    IFS=: read -r period start clap <<<"$clapper"
    "${SOX[@]}" "$work/clap$clap.wav" "$work/one$i.wav" pad 0 "$(awk -v p="$period" 'BEGIN { print p - 0.035 }')" repeat 14
    "${SOX[@]}" "$work/one$i.wav" "$work/clapper$i.wav" pad "$start" trim 0 2.4
    mixin+=("$work/clapper$i.wav")
  done
  "${SOX[@]}" -m "${mixin[@]}" "$work/crowd.wav" fade q 0.3 2.4 0.9 reverb 20
  finish "$work/crowd.wav"
  ;;
juchhu)
  # A whole row learnt: bells run up the major chord twice, the second time an
  # octave higher, and land on a shimmering chord with a little fanfare.
  i=0
  for note in C5 E5 G5 C6 E6 G6; do
    i=$((i + 1))
    tone "up$i.wav" 0.11 pluck "$note" synth 0.11 sine mix "$note"
  done
  tone bell.wav 1.1 pluck C6 synth 1.1 pluck mix E6 synth 1.1 pluck mix G6 synth 1.1 sine mix C7
  "${SOX[@]}" "$work/bell.wav" "$work/shimmer.wav" tremolo 9 30
  brass horn.wav 1.1 C4 G4 C5 E5
  "${SOX[@]}" -m -v 0.7 "$work/shimmer.wav" -v 0.3 "$work/horn.wav" "$work/chord.wav"
  "${SOX[@]}" "$work"/up{1..6}.wav "$work/chord.wav" "$work/song.wav" reverb 30
  finish "$work/song.wav"
  ;;
*)
  echo "makesound.sh: unknown sound '$name'" >&2
  exit 1
  ;;
esac
