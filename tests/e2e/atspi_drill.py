#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the running program by keyboard (xdotool) as a screen-reader user
would, and checks what an assistive client is told over AT-SPI at each step:
what gets the focus (a screen reader speaks it) and what text is inserted into
it. A run of the 1-row answered right after one wrong try ends in a joke; a
second run shows a solution; a memory game finds a pair.

Usage: atspi_drill.py <jokes source> <praise text> <file made once listening>
Exits 0 when every step was told as it should be, 1 naming the first that
was not."""

import re
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

PATIENCE = 30  # seconds a step may take on a loaded machine

events = []
events_lock = threading.Lock()
failure = []


def told(event):
    """Keeps what the client learns of an event from the program."""
    kind = event.type
    if kind.startswith("object:state-changed:focused"):
        if not event.detail1:
            return
        kind = "focus"
    elif kind.startswith("object:text-changed:insert"):
        kind = "insert"
    else:
        return
    try:
        # The text itself where the object has one: the client's cache of
        # names is not renewed by every change.
        try:
            text = event.source.queryText()
            name = text.getText(0, text.characterCount)
        except NotImplementedError:
            name = event.source.name or ""
        entry = (kind, name, event.source.description or "",
                 event.source.getRoleName(), str(event.any_data) if kind == "insert" else "")
    except Exception:
        # The object is gone already: what it was told is its data alone.
        entry = (kind, "", "", "", str(event.any_data) if kind == "insert" else "")
    with events_lock:
        events.append(entry)


def shot(name):
    subprocess.run(["import", "-window", "root", "/tmp/a11y/%s.png" % name])


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


class Steps:
    def __init__(self):
        self.seen = 0

    def expect(self, what, matches, patience=PATIENCE):
        """Waits for a new event for which matches(kind, name, description)
        holds, and returns it."""
        end = time.monotonic() + patience
        while time.monotonic() < end:
            with events_lock:
                fresh = events[self.seen:]
            for offset, entry in enumerate(fresh):
                if matches(*entry[:3], entry[4]):
                    self.seen += offset + 1
                    return entry
            time.sleep(0.1)
        with events_lock:
            recent = events[max(0, self.seen - 5):]
        raise AssertionError("not told: %s; told since the last step: %r" % (what, recent))

    def focus_after(self, what, pattern, press):
        """Presses until the focus is told: the program learns of a new
        listener on the AT-SPI bus only after a while, and tells it nothing
        before."""
        end = time.monotonic() + PATIENCE
        while True:
            press()
            try:
                self.focus(what, pattern, patience=2)
                return
            except AssertionError:
                if time.monotonic() > end:
                    raise
                keys("Escape", "Escape")

    def focus(self, what, pattern, patience=PATIENCE):
        entry = self.expect(what, lambda kind, name, desc, data: kind == "focus" and re.search(pattern, name),
                            patience)
        return entry[1]

    def inserted(self, what, text):
        self.expect(what, lambda kind, name, desc, data: kind == "insert" and data == text)


def keyboard_at(what, pattern):
    """Waits until the window with the keyboard has a title matching pattern."""
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        title = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True,
                               text=True).stdout.strip()
        if re.search(pattern, title):
            return
        time.sleep(0.1)
    raise AssertionError("the keyboard did not come to %s" % what)


def tree(title):
    """The objects of the window of that title, as atspi_tree.py lists them."""
    listing = subprocess.run([sys.executable, __file__.replace("atspi_drill.py", "atspi_tree.py"), title],
                             capture_output=True, text=True, check=True).stdout
    return [line.strip().split("|") for line in listing.splitlines()]


def task_answer(announced):
    m = re.match(r"Aufgabe \d+ von \d+: (\d+) mal (\d+) ist gleich \?$", announced)
    return str(int(m.group(1)) * int(m.group(2)))


def open_row_one(steps):
    # The menu bar by a lone Alt, then "Kleines 1x1" and its first item.
    steps.focus_after("the title 'Kleines 1x1' after Alt", r"^Kleines 1x1$", lambda: keys("alt", "Right"))
    keys("Down")
    steps.focus("the item ' 1-er Reihe'", r"1-er Reihe")
    keys("Return")


def drill(jokes, praise):
    steps = Steps()
    keyboard_at("the main window", r"^Zumo für Windows")

    # The status bar's clock and date are named and tell the moment they show.
    moments = {name: desc for _, name, desc in tree("Zumo für Windows V1.75") if name in ("Uhrzeit", "Datum")}
    if not (re.fullmatch(r"\d\d:\d\d", moments.get("Uhrzeit", ""))
            and re.fullmatch(r"\d\d:\d\d:\d{4}", moments.get("Datum", ""))):
        raise AssertionError("the clock and the date are told as %r" % moments)

    # An input of a settings dialog is named by what it sets.
    keys("F4")
    keyboard_at("the task count", r"^Aufgabenanzahl$")
    inputs = [(name, desc) for role, name, desc in tree("Aufgabenanzahl") if role == "text"]
    if inputs != [("Aufgabenanzahl", "Geben Sie bitte den neuen Wert ein")]:
        raise AssertionError("the task count's input is told as %r" % inputs)
    keys("Escape")
    keyboard_at("the main window", r"^Zumo für Windows")
    joke = jokes.split("\n\n")[0].strip("\n")

    # A run of three tasks: the first answered wrong, tried again, then right.
    open_row_one(steps)
    task = steps.focus("the first task", r"^Aufgabe 1 von 3: \d+ mal 1 ist gleich \?$")
    keyboard_at("the exercise dialog", r"^1-er-Reihe$")
    # The buttons that only carry the digit keys and Backspace are not shown.
    buttons = [name for role, name, _ in tree("1-er-Reihe") if role == "push button"]
    if buttons != ["OK", "Abbruch"]:
        raise AssertionError("the exercise dialog shows the buttons %r, not OK and Abbruch" % buttons)
    typed("0")
    steps.inserted("the typed digit 0", "0")
    keys("Return")
    steps.focus("the wrong-answer dialog's 'Nochmal'", r"^Nochmal$")
    keyboard_at("the wrong-answer dialog", r"^OH !$")
    keys("Return")
    steps.focus("the task again, with the digit typed", r"^Aufgabe 1 von 3: \d+ mal 1 ist gleich 0$")
    keys("BackSpace")
    for number in range(1, 4):
        answer = task_answer(task)
        typed(answer)
        steps.inserted("the typed digit %s" % answer[-1], answer[-1])
        keys("Return")
        steps.focus("the praise after task %d" % number, "^" + re.escape(praise) + "$")
        keys("Return")
        if number < 3:
            task = steps.focus("task %d" % (number + 1),
                               r"^Aufgabe %d von 3: \d+ mal 1 ist gleich \?$" % (number + 1))
    steps.focus("the joke's text", "^" + re.escape(joke) + "$")
    keys("Return")
    keyboard_at("the main window", r"^Zumo für Windows")

    # A second run: a wrong answer solved with "Lösen" (Escape).
    open_row_one(steps)
    task = steps.focus("the first task of the second run", r"^Aufgabe 1 von 3: \d+ mal 1 ist gleich \?$")
    keyboard_at("the exercise dialog", r"^1-er-Reihe$")
    typed("0")
    keys("Return")
    steps.focus("the wrong-answer dialog's 'Nochmal'", r"^Nochmal$")
    keyboard_at("the wrong-answer dialog", r"^OH !$")
    keys("Escape")
    steps.focus("the solution", r"^Die Lösung ist %s\." % task_answer(task))
    keys("Escape")
    keyboard_at("the main window", r"^Zumo für Windows")

    # The memory game of the row asked for: "Spezial", "1X1", "Memory".
    steps.focus_after("the title 'Spezial' after Alt", r"^Spezial$",
                      lambda: keys("alt", "Right", "Right", "Right", "Right"))
    keys("Down")
    steps.focus("the item '1X1'", r"^1X1$")
    keys("Right")
    steps.focus("the item '100-er-Reihe'", r"100-er-Reihe")
    keys("Down", "Down")
    steps.focus("the item 'Memory'", r"^Memory$")
    keys("Return")
    steps.expect("the row choice", lambda kind, name, desc, data: kind == "focus")
    keys("ctrl+a")
    typed("7")
    keys("Return")
    # The cards, from the first one, which Tab reaches after the buttons.
    for _ in range(4):
        keys("Tab")
        try:
            steps.expect("a card", lambda kind, name, desc, data:
                         kind == "focus" and desc == "Zeile 1, Spalte 1")
            break
        except AssertionError:
            continue
    cards = {}
    at = 0

    def go(cell):
        nonlocal at
        moves = []
        moves += ["Down" if cell // 5 > at // 5 else "Up"] * abs(cell // 5 - at // 5)
        moves += ["Right" if cell % 5 > at % 5 else "Left"] * abs(cell % 5 - at % 5)
        for move in moves:
            keys(move)
            steps.expect("the card moved to", lambda kind, name, desc, data: kind == "focus"
                         and desc.startswith("Zeile "))
        at = cell

    def turn(cell):
        go(cell)
        keys("Return")
        cards[cell] = steps.focus("the card %d turned" % cell, r"^(\d+ mal 7|\d+)$")

    def outcome():
        return steps.focus("what the two cards were", r"^(gefunden|kein Paar)")

    def value(text):
        m = re.match(r"(\d+) mal (\d+)", text)
        return int(m.group(1)) * int(m.group(2)) if m else int(text)

    # Two cards at a time, left to right, until a pair is known.
    for first in range(0, 20, 2):
        turn(first)
        turn(first + 1)
        if outcome().startswith("gefunden"):
            return
        known = [(a, b) for a in cards for b in cards
                 if a < b and value(cards[a]) == value(cards[b]) and cards[a] != cards[b]]
        if known:
            turn(known[0][0])
            turn(known[0][1])
            steps.focus("the pair found", r"^gefunden")
            return
    raise AssertionError("no pair found on the board: %r" % cards)


def main():
    jokes_file, praise, listening = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(jokes_file, encoding="utf-8") as f:
        jokes = "\n".join(line.rstrip("\n") for line in f if not line.startswith("#")).strip("\n")

    def run():
        try:
            drill(jokes, praise)
        except Exception as e:
            failure.append(str(e))
        GLib.idle_add(pyatspi.Registry.stop)

    pyatspi.Registry.registerEventListener(told, "object:state-changed:focused", "object:text-changed:insert")
    open(listening, "w").close()
    threading.Thread(target=run, daemon=True).start()
    pyatspi.Registry.start()
    if failure:
        print("FAIL: " + failure[0], file=sys.stderr)
        return 1
    print("every step told: tasks, typed digits, praise, joke, solution, memory pair")
    return 0


if __name__ == "__main__":
    sys.exit(main())
