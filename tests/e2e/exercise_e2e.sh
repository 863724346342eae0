#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Works through runs of the 7-row with the real program, its real data files
# and real sound, on a clock frozen with libfaketime: the run's seed is then
# known, and the tasks, praise numbers and the reward picture are worked out
# here by a generator of this script's own, from the documented random source
# and draw order, not by asking the program.
#
# With sound on: the start-up cue; a wrong answer solved with "Lösen" shows
# the right answer in green on its black cell, plays the fanfare and ends the
# run without reward and without a reward sound; Escape leaves a run without
# reward and in silence; a run answered right shows praise in green and ends
# in the drawn picture with applause. With sound off, start-up, a wrong
# answer with "Nochmal" and a run answered right are silent, and the picture
# still comes.
#
# Sound is heard for real: the program plays into a private PulseAudio server
# of this test whose only sink is a null sink, and its monitor is recorded
# (the sink never rewinds, which would hide a cue's start from the monitor). A
# cue counts as heard when the recording sounds exactly as long as its file.
# Usage: exercise_e2e.sh <zumo> <data dir> <output dir>
set -euo pipefail
zumo=$1 data=$2 out=$3

tools="xdotool xwininfo import convert identify compare pulseaudio pactl parec sox"
source "$(dirname "$0")/session.sh"

# A failure leaves a picture of the whole screen.
fail() {
  import -window root "$out/exercise-failed.png" 2>/dev/null || true
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    echo "window $w: '$(xdotool getwindowname "$w")' $(xwininfo -id "$w" | awk '/Width|Height/{printf "%s ", $2}')" >&2
  done
  echo "FAIL: $*" >&2
  exit 1
}

faketime_lib=""
for f in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  if [ -e "$f" ]; then faketime_lib=$f; break; fi
done
[ -n "$faketime_lib" ] || { echo "SKIP: libfaketime missing"; exit 77; }

source "$(dirname "$0")/privatesound.sh"
# The recording has reached the length of a cue.
cue_heard() { awk -v h="$(recorded_length)" -v w="$(sounding "$data/$1")" 'BEGIN{exit !(h > w - 0.1)}'; }
# The program has played a cue: recorded until it sounded as long as its
# file, and a moment longer, so that a cue too long is heard as such.
wait_cue() { # <cue file>
  within "$patience" cue_heard "$1" || true
  sleep 0.5
}
expect_cue() { # <cue file> <what>
  local heard want
  heard=$(recorded_length)
  want=$(sounding "$data/$1")
  awk -v h="$heard" -v w="$want" 'BEGIN{exit !(h > w - 0.1 && h < w + 0.1)}' ||
    fail "$2: heard ${heard}s of sound, $1 sounds ${want}s"
}
expect_silence() { # <what>
  local peak
  peak=$(sox -t raw -r $rate -e signed -b 16 -c 1 "$recording" -n stat 2>&1 | awk '/^Maximum amplitude/{print $3}')
  awk -v p="$peak" 'BEGIN{exit !(p < 0.01)}' || fail "$1: sound was played (peak $peak)"
}

# ------------------------------------------------ the run's random numbers
# Frozen at this moment, every run of the program seeds with the same number.
frozen="2026-03-14 09:26:53"
seed=$(($(date -u -d "$frozen" +%s) & 0xFFFF))
row=7
reset_random() { state=$seed; }
# draw n: drawn = RandomBelow(n) of the 32-bit linear congruential source.
draw() {
  state=$(((state * 22695477 + 1) & 0xFFFFFFFF))
  drawn=$(((((state >> 16) & 0x7FFF) * $1) / 32768))
}
# A multiplication task: m in 1 … 10, 0 drawn counts as 1.
next_task() {
  draw 11
  local m=$drawn
  [ "$m" = 0 ] && m=1
  expected=$((m * row))
}
# The praise texts differ in length so much that the width of the shown one
# tells which was drawn.
praise_count=3
praise_drawn() {
  draw $praise_count
  praise=$((drawn + 1))
}
praise_widths=(0 "1 80" "80 250" "250 527")

# ------------------------------------------------------------- the program
ini=$XDG_CONFIG_HOME/zumo/zumo.ini
mkdir -p "$XDG_CONFIG_HOME/zumo"
write_ini() { # <sound>
  printf '[Parameter]\r\nAufgaben=2\r\nBelohnungsart=0\r\nSound=%s\r\n' "$1" >"$ini"
  printf '[Bilder]\r\nAnzahl=2\r\nBild1=bild1.bmp\r\nBild2=bild4.bmp\r\n' >>"$ini"
  printf '[Lobe]\r\nAnzahl=%d\r\nLob1=Ja!\r\nLob2=Toll gerechnet!\r\nLob3=%b\r\n' "$praise_count" \
    'Richtig, du bist ein Rechenk\xfcnstler!' >>"$ini"
}

# The program's visible windows besides its main window and the exercise
# dialog: the picture display has no title to find it by.
reward_window() {
  local w
  for w in $(search --onlyvisible --pid "$pid"); do
    [ "$w" = "$win" ] || [ "$w" = "${dlg:-}" ] || { echo "$w"; return 0; }
  done
  return 1
}
no_reward() { # <what>
  local w
  if w=$(reward_window); then fail "$1: a window '$(xdotool getwindowname "$w")' was shown"; fi
}
start_program() {
  (cd "$data" && TZ=UTC LD_PRELOAD=$faketime_lib FAKETIME="$frozen" FAKETIME_DONT_FAKE_MONOTONIC=1 exec "$zumo") &
  pid=$!
  win=$(appears '^Zumo für Windows V1\.75$')
  [ -n "$win" ] || fail "main window did not appear"
}
# "Kleines 1x1" → " 7-er Reihe" with the keyboard, as the menu's mnemonic
# opens it with its first row selected.
open_run() {
  focused "$win" || fail "the main window does not have the keyboard"
  xdotool key --clearmodifiers alt+k
  menu_opens || fail "the menu did not open"
  xdotool key Down Down Down Down Down Down Return
  dlg=$(appears "^$row-er-Reihe\$")
  [ -n "$dlg" ] || fail "exercise dialog did not open"
  reset_random
}
type_answer() {
  xdotool type --delay 60 "$1"
  sleep 0.3
}
shoot() { import -window "$dlg" "$tmp/$1.png"; cp "$tmp/$1.png" "$out/exercise-$1.png"; }
# The praise band shows green: taken as shot <name>.
praised() {
  shoot "$1"
  colour_mask "$tmp/$1.png" $praise_band '#00FF00' "$tmp/$1-praise.png"
  [ "$(count_white "$tmp/$1-praise.png")" -gt 5 ]
}
unpraised() {
  shoot "$1"
  colour_mask "$tmp/$1.png" $praise_band '#00FF00' "$tmp/$1-praise.png"
  [ "$(count_white "$tmp/$1-praise.png")" = 0 ]
}
# The answer was taken as right (praise shows) or as wrong ("OH !" shows).
right_or_wrong() { visible '^OH !$' || praised praised; }
answer_right() { # <what>
  xdotool key Return
  within "$patience" right_or_wrong || fail "$1: the answer $expected was not taken"
  visible '^OH !$' && fail "$1: the right answer $expected was taken as wrong"
  praise_drawn
}
# "Nächste": the next task is shown, without the last one's praise.
next_shown() {
  xdotool key Return
  within "$patience" unpraised next || fail "the next task did not come"
}
# Pixels of exactly one colour in a part of a screenshot, white on black.
colour_mask() { # <shot> <geometry> <colour> <mask>
  convert "$1" -crop "$2" +repage -fill black -opaque white -fill white -opaque "$3" \
    -fill black +opaque white "$4"
}
count_white() { convert "$1" -format '%[fx:int(mean*w*h+0.5)]' info:; }
task_line=621x40+0+110
praise_band=527x23+47+184

# ================================================================ sound on
write_ini 1
start_recording startup
start_program
wait_cue hihoo.wav
stop_recording
expect_cue hihoo.wav "start-up"

# ---- the solve path: wrong answer, "Lösen", then the second task right.
open_run
next_task
first=$expected
wrong=$((first % 10 == 9 ? first - 1 : first + 1))
type_answer "$wrong"
start_recording solve
xdotool key Return
[ -n "$(appears '^OH !$')" ] ||
  fail "the wrong answer $wrong for $first opened no wrong-answer dialog"
xdotool key l # "&Lösen"
gone '^OH !$' || fail "wrong-answer dialog did not close on L"
wait_cue tusch.wav
stop_recording
expect_cue tusch.wav "Lösen"
solution_shown() {
  shoot solved
  colour_mask "$tmp/solved.png" $task_line '#00FF00' "$tmp/solution.png"
  [ "$(count_white "$tmp/solution.png")" -gt 30 ]
}
within "$patience" solution_shown || true
[ "$(count_white "$tmp/solution.png")" -gt 30 ] || fail "no green solution on the task line"
colour_mask "$tmp/solved.png" $praise_band '#00FF00' "$tmp/nopraise.png"
[ "$(count_white "$tmp/nopraise.png")" = 0 ] || fail "praise shown for a solved task"

next_shown # "Nächste"
next_task
type_answer "$expected"
answer_right "second task of the solved run"
shoot praised
colour_mask "$tmp/praised.png" $praise_band '#00FF00' "$tmp/praise.png"
[ "$(count_white "$tmp/praise.png")" -gt 5 ] || fail "no green praise after a right answer"
read -r narrowest widest <<<"${praise_widths[$praise]}"
width=$(convert "$tmp/praise.png" -format '%@' info:)
width=${width%%x*}
[ "$width" -gt "$narrowest" ] && [ "$width" -le "$widest" ] ||
  fail "praise $width pixels wide, not the width of Lob$praise"

start_recording unrewarded
xdotool key Return # the run ends
gone "^$row-er-Reihe\$" || fail "exercise dialog stayed open at the end of the run"
sleep 2
stop_recording
no_reward "end of a run with a solved task"
expect_silence "end of a run with a solved task"

# ---- Escape leaves a run: no reward, no sound.
open_run
next_task
type_answer "$expected"
start_recording escape
xdotool key Escape
gone "^$row-er-Reihe\$" || fail "Escape did not close the exercise dialog"
sleep 2
stop_recording
no_reward "Escape"
expect_silence "Escape"

# ---- a run answered right: praise, then the drawn picture with applause.
picture_run() { # <what> — leaves the shown picture in $tmp/picture.png
  open_run
  next_task
  [ "$expected" = "$first" ] || fail "$1: the frozen clock gave another first task"
  type_answer "$expected"
  typed_shown() {
    shoot typed
    colour_mask "$tmp/typed.png" $task_line '#FF0000' "$tmp/typedmask.png"
    [ "$(count_white "$tmp/typedmask.png")" -gt 30 ]
  }
  within "$patience" typed_shown || true
  answer_right "$1, first task"
  next_shown
  next_task
  type_answer "$expected"
  answer_right "$1, second task"
  xdotool key Return # the run ends in its reward
  draw 2
  picture_file=bild$((drawn == 0 ? 1 : 4)).bmp
  other_file=bild$((drawn == 0 ? 4 : 1)).bmp
  picture=""
  picture_window() { picture=$(reward_window); }
  within "$patience" picture_window || fail "$1: no picture after a run answered right"
  # Looked at until it shows the drawn picture, or long enough that it would.
  picture_drawn() {
    import -window "$picture" "$tmp/picture.png"
    convert "$tmp/picture.png" -crop 620x340+0+0 +repage "$tmp/shown.png"
    convert "$data/$picture_file" -crop 620x340+0+0 +repage "$tmp/drawn.png"
    [ "$(compare -metric AE "$tmp/shown.png" "$tmp/drawn.png" null: 2>&1 || true)" = 0 ]
  }
  within "$patience" picture_drawn || true
  cp "$tmp/picture.png" "$out/exercise-picture.png"
  [ "$(identify -format '%wx%h' "$tmp/picture.png")" = 620x388 ] ||
    fail "$1: picture window $(identify -format '%wx%h' "$tmp/picture.png")"
  # Above its OK button the window shows the picture drawn for this run.
  convert "$tmp/picture.png" -crop 620x340+0+0 +repage "$tmp/shown.png"
  for f in "$picture_file" "$other_file"; do
    convert "$data/$f" -crop 620x340+0+0 +repage "$tmp/$f.png"
  done
  [ "$(compare -metric AE "$tmp/shown.png" "$tmp/$picture_file.png" null: 2>&1 || true)" = 0 ] ||
    fail "$1: the picture shown is not $picture_file"
  focused "$picture" || fail "$1: the picture did not get the keyboard"
  xdotool key Return
  no_picture() { ! reward_window >/dev/null; }
  within "$patience" no_picture || fail "$1: picture did not close on Enter"
  gone "^$row-er-Reihe\$" || fail "$1: exercise dialog stayed open after the picture"
}

start_recording reward
picture_run "rewarded run"
wait_cue beifall.wav # the applause goes on after the picture
stop_recording
expect_cue beifall.wav "picture reward"

# The solution shown in green is the answer worked out here: its pixels are
# those of the same answer typed in red on the same task line.
box=$(convert "$tmp/solution.png" -format "%@" info:)
colour_mask "$tmp/typed.png" $task_line '#FF0000' "$tmp/typedmask.png"
convert "$tmp/solution.png" -crop "$box" +repage "$tmp/a.png"
convert "$tmp/typedmask.png" -crop "$box" +repage "$tmp/b.png"
[ "$(compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1 || true)" = 0 ] ||
  fail "the green solution is not $first"
[ "$(count_white "$tmp/b.png")" -gt 30 ] || fail "the typed answer $first is not on the task line"
quit_program "$win"

# =============================================================== sound off
write_ini 0
start_recording muted
start_program
# A wrong answer with "Nochmal" (a cue with sound on), then the run answered
# right: the picture comes, and nothing is heard from start to end.
open_run
next_task
wrong=$((expected % 10 == 9 ? expected - 1 : expected + 1))
type_answer "$wrong"
xdotool key Return
[ -n "$(appears '^OH !$')" ] ||
  fail "sound off: the wrong answer opened no wrong-answer dialog"
xdotool key Return # "&Nochmal"
gone '^OH !$' || fail "sound off: wrong-answer dialog did not close on Enter"
focused "$dlg" || fail "sound off: the exercise dialog did not get the keyboard back"
xdotool key Escape
gone "^$row-er-Reihe\$" || fail "sound off: Escape did not close the exercise dialog"
picture_run "sound off"
sleep 1
stop_recording
expect_silence "sound off"
quit_program "$win"
echo "exercise runs checked; screenshots in $out"
