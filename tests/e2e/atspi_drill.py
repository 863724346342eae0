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

import os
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
        place = ()
        if kind == "focus":
            try:
                place = tuple(event.source.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
            except NotImplementedError:
                pass
        entry = (kind, name, event.source.description or "",
                 event.source.getRoleName(), str(event.any_data) if kind == "insert" else "", place)
    except Exception:
        # The object is gone already: what it was told is its data alone.
        entry = (kind, "", "", "", str(event.any_data) if kind == "insert" else "", ())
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
                return self.focus_entry(what, pattern, patience=2)
            except AssertionError:
                if time.monotonic() > end:
                    raise
                keys("Escape", "Escape")

    def focus_entry(self, what, pattern, patience=PATIENCE):
        return self.expect(what, lambda kind, name, desc, data: kind == "focus" and re.search(pattern, name),
                           patience)

    def focus(self, what, pattern, patience=PATIENCE):
        return self.focus_entry(what, pattern, patience)[1]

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


def menu_shown(what):
    """Waits until a menu of the program is on the screen: its one window
    placed without asking the window manager."""
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "^zumo$"],
                                 capture_output=True, text=True).stdout.split()
        for window in windows:
            info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
            if "Override Redirect State: yes" in info:
                return
        time.sleep(0.1)
    raise AssertionError("the menu %s did not open" % what)


def tree(title):
    """The objects of the window of that title, as atspi_tree.py lists them:
    (depth, role, name, description, states, labels, table size) each, in
    its order."""
    listing = subprocess.run([sys.executable, __file__.replace("atspi_drill.py", "atspi_tree.py"), title],
                             capture_output=True, text=True, check=True).stdout
    return [tuple([(len(line) - len(line.lstrip(" "))) // 2] + line.strip().split("|"))
            for line in listing.splitlines()]


def inside(objects, role, name):
    """The objects listed under the first of that role and name (deeper
    than it, up to the next at its depth); raises when there is none."""
    for at, (depth, their_role, their_name, *_) in enumerate(objects):
        if their_role == role and their_name == name:
            under = []
            for entry in objects[at + 1:]:
                if entry[0] <= depth:
                    break
                under.append(entry)
            return under
    raise AssertionError("no %s %r among %r" % (role, name, objects))


def check_menu(practised):
    """The menu items as a screen reader finds them: the status-bar hint as
    description with its signs in words, a practised row "geschafft" before it, the item that can be
    checked a check box."""
    main = tree("Zumo für Windows V1.75")
    small = inside(main, "menu item", "Kleines 1x1")
    items = {name: (role, desc, states) for _, role, name, desc, states, *_ in small}
    for row in (1, 2):
        hint = "Beispiel : 2 mal %d ist gleich %d" % (row, 2 * row)
        want = ("geschafft. " + hint) if row in practised else hint
        got = items.get("%d-er Reihe" % row, ("", "", ""))[1]
        if got != want:
            raise AssertionError("the item '%d-er Reihe' is told as %r, not %r" % (row, got, want))
    record = {name: (role, desc, states) for _, role, name, desc, states, *_ in inside(main, "menu item",
                                                                                       "Einstellungen")}
    role, desc, states = record.get("Fortschritt merken", ("", "", ""))
    if role != "check box" or desc != "Antworten für den Fortschritt aufzeichnen" or "checked" not in states.split():
        raise AssertionError("'Fortschritt merken' is told as %r" % ((role, desc, states),))


def highlighted(extents):
    """The screen shows the highlight colour over most of the place."""
    x, y, width, height = extents
    if width <= 0 or height <= 0:
        raise AssertionError("the menu title has no place on the screen: %r" % (extents,))
    shot = "/tmp/a11y-menu-%d.png" % os.getpid()
    subprocess.run(["import", "-window", "root", shot], check=True)
    # The mean of blue less red over the title: the grey bar and black
    # letters give about 0, the highlight (a blue) much more.
    blueness = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "-format",
                               "%[fx:mean.b-mean.r]", "info:"], capture_output=True, text=True,
                              check=True).stdout
    os.remove(shot)
    return float(blueness) > 0.2


def named_inputs(objects):
    """The inputs among the objects, as (role, name): Linux screen readers
    take a combo box's name from its label."""
    inputs = ("text", "list", "combo box", "check box", "radio button", "spin button")
    named = []
    combo = None  # the depth of a combo box whose parts follow
    for depth, role, name, _, _, labels, *_ in objects:
        if combo is not None and depth > combo:
            continue  # its drop-down list is part of it
        combo = depth if role == "combo box" else None
        if role in inputs:
            named.append((role, labels if role == "combo box" else name))
    return named


def check_map(steps):
    """The mastery map: its grids are tables of cells named in words, the
    current cell is told last when the keyboard enters a grid, and the hint
    tells how to pick one."""
    steps.focus_after("the first item of the menu Alt+s", r"^1X1$", lambda: keys("alt+s"))
    menu_shown("Alt+s")
    keys("f")
    keyboard_at("the mastery map", r"^Fortschritt")
    title = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True,
                           text=True).stdout.strip()
    objects = tree(title)
    tables = [(name, size) for _, role, name, _, _, _, size in objects if role == "table"]
    if tables != [("Einmaleins", "10x10"), ("Teilen", "10x9"), ("Weitere Reihen", "0x0")]:
        raise AssertionError("the map's grids are told as %r" % tables)
    if not any(name == "Wählen Sie ein Feld mit den Pfeiltasten oder der Maus." for _, _, name, *_ in objects):
        raise AssertionError("the map does not tell how to pick a cell: %r" % objects)
    # Into each grid by Tab: its current cell is the last that has the focus.
    for spoken in (r"^\d+ mal \d+$", r"^\d+ geteilt durch \d+$"):
        for _ in range(6):
            keys("Tab")
            try:
                steps.expect("a cell", lambda kind, name, desc, data: kind == "focus" and re.search(spoken, name),
                             patience=3)
                break
            except AssertionError:
                continue
        else:
            raise AssertionError("Tab did not reach a cell told as %r" % spoken)
        time.sleep(1.5)
        with events_lock:
            last = [entry for entry in events if entry[0] == "focus"][-1]
        if last[3] != "table cell" or not re.search(spoken, last[1]):
            raise AssertionError("entering a grid, the focus is last told of %r" % (last,))
    keys("Escape")
    keyboard_at("the main window", r"^Zumo für Windows")


def check_dialogs(steps):
    """Every settings dialog's inputs are named; check boxes and radio
    buttons sit in groups named by their group box."""
    dialogs = [("e", "z", "Zeichensätze einstellen"), ("e", "w", "Anzahl der Witze ändern"),
               ("e", "h", "Wähle Hintergrundbild"), ("e", "s", "Sound"), ("e", "b", "Belohnungsart"),
               ("e", "e", "Eigene Lobe eingeben"), ("e", "i", "Neuer Witz"), ("e", "k", "Kinder"),
               ("s", "g", "Gemischte Reihen")]
    # The first item of each menu: once it has the focus, the menu is open
    # and takes the item's key.
    first = {"e": r"^Zeichensätze$", "s": r"^1X1$"}
    found = {}
    for menu, item, title in dialogs:
        steps.focus_after("the first item of the menu Alt+%s" % menu, first[menu], lambda: keys("alt+" + menu))
        # A focus told late, of a menu since closed, is no proof: the menu is
        # on the screen.
        menu_shown("Alt+" + menu)
        keys(item)
        keyboard_at("the dialog '%s'" % title, "^" + re.escape(title) + "$")
        objects = tree(title)
        found[title] = objects
        if any(not name for _, name in named_inputs(objects)):
            raise AssertionError("an input of '%s' has no name: %r" % (title, objects))
        keys("Escape")
        keyboard_at("the main window", r"^Zumo für Windows")
    fonts = named_inputs(found["Zeichensätze einstellen"])
    if fonts != [("list", "Installierte Zeichensätze"), ("combo box", "Eingestellt für"),
                 ("text", "Zeichensatz")]:
        raise AssertionError("the typefaces dialog's inputs are told as %r" % fonts)
    groups = [("Belohnungsart", "Wähle Belohnungsart", "radio button", ["Bilder", "Witze", "Zufällig", "Keine"]),
              ("Gemischte Reihen", "Reihen", "check box", [str(row) for row in range(1, 21)]),
              ("Gemischte Reihen", "Rechenart", "check box", ["Malnehmen", "Teilen"])]
    for title, group, role, names in groups:
        members = [name for _, their_role, name, *_ in inside(found[title], "panel", group) if their_role == role]
        if members != names:
            raise AssertionError("the group '%s' of '%s' holds %r, not %r" % (group, title, members, names))


def task_answer(announced):
    m = re.match(r"Aufgabe \d+ von \d+: (\d+) mal (\d+) ist gleich \?$", announced)
    return str(int(m.group(1)) * int(m.group(2)))


def open_row_one(steps, look=False):
    # The menu bar by a lone Alt, then "Kleines 1x1" and its first item.
    title = steps.focus_after("the title 'Kleines 1x1' after Alt", r"^Kleines 1x1$", lambda: keys("alt", "Right"))
    # The screen shows which title has the focus.
    if look and not highlighted(title[5]):
        raise AssertionError("the title 'Kleines 1x1' has the focus but is not shown highlighted")
    keys("Down")
    steps.focus("the item ' 1-er Reihe'", r"1-er Reihe")
    keys("Return")


def drill(jokes, praise):
    steps = Steps()
    keyboard_at("the main window", r"^Zumo für Windows")

    # The status bar's clock and date are named and tell the moment they show.
    moments = {name: desc for _, _, name, desc, *_ in tree("Zumo für Windows V1.75") if name in ("Uhrzeit", "Datum")}
    if not (re.fullmatch(r"\d\d:\d\d", moments.get("Uhrzeit", ""))
            and re.fullmatch(r"\d\d:\d\d:\d{4}", moments.get("Datum", ""))):
        raise AssertionError("the clock and the date are told as %r" % moments)

    # An input of a settings dialog is named by what it sets.
    keys("F4")
    keyboard_at("the task count", r"^Aufgabenanzahl$")
    inputs = [(name, desc) for _, role, name, desc, *_ in tree("Aufgabenanzahl") if role == "text"]
    if inputs != [("Aufgabenanzahl", "Geben Sie bitte den neuen Wert ein")]:
        raise AssertionError("the task count's input is told as %r" % inputs)
    keys("Escape")
    keyboard_at("the main window", r"^Zumo für Windows")
    joke = jokes.split("\n\n")[0].strip("\n")
    check_dialogs(steps)
    check_map(steps)
    check_menu(practised=set())

    # A run of three tasks: the first answered wrong, tried again, then right.
    open_row_one(steps, look=True)
    task = steps.focus("the first task", r"^Aufgabe 1 von 3: \d+ mal 1 ist gleich \?$")
    keyboard_at("the exercise dialog", r"^1-er-Reihe$")
    # The buttons that only carry the digit keys and Backspace are not shown.
    buttons = [name for _, role, name, *_ in tree("1-er-Reihe") if role == "push button"]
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
            # Nothing in the dialog says the last praise any more, and the
            # band's label, whose changed name a reader would keep stale, is
            # not shown to it: the dialog is read without the old praise.
            stale = [line for line in tree("1-er-Reihe") if praise in line[2] or line[3] == "Lob"]
            if stale:
                raise AssertionError("with task %d the dialog still shows %r" % (number + 1, stale))
    steps.focus("the joke's text", "^" + re.escape(joke) + "$")
    keys("Return")
    keyboard_at("the main window", r"^Zumo für Windows")
    check_menu(practised={1})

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


def listen_while(check, told_all, listening=None):
    """Runs check() in a thread while the client is told of focus changes and
    inserted text; once listening, makes the file `listening` when named.
    Prints told_all and returns 0 when the check passed, else prints the
    first failure and returns 1."""
    failure = []

    def run():
        try:
            check()
        except Exception as e:
            failure.append(str(e))
        GLib.idle_add(pyatspi.Registry.stop)

    pyatspi.Registry.registerEventListener(told, "object:state-changed:focused", "object:text-changed:insert")
    if listening:
        open(listening, "w").close()
    threading.Thread(target=run, daemon=True).start()
    pyatspi.Registry.start()
    if failure:
        print("FAIL: " + failure[0], file=sys.stderr)
        return 1
    print(told_all)
    return 0


def main():
    jokes_file, praise, listening = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(jokes_file, encoding="utf-8") as f:
        jokes = "\n".join(line.rstrip("\n") for line in f if not line.startswith("#")).strip("\n")
    return listen_while(lambda: drill(jokes, praise),
                        "every step told: tasks, typed digits, praise, joke, solution, memory pair", listening)


if __name__ == "__main__":
    sys.exit(main())
