#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks the help viewer for its contents and checks over AT-SPI what an
assistive client is told: the page's title as it appears, its links as
objects of their own, a link pressed through AT-SPI and one reached with Tab
and Enter, each new page announced by its title.

Usage: atspi_help.py <helpdriver> <zumo-hilfe> <fifo>
Exits 0 when every step was told as it should be, 1 naming the first that
was not."""

import subprocess
import sys

import pyatspi

from atspi_drill import Steps, keyboard_at, keys, listen_while


def request(driver, viewer, fifo, *what):
    subprocess.run([driver, viewer, fifo, *what], check=True)


def announced(steps, title):
    """The screen reader's focus comes to the page's title, or to the page
    itself, whose text starts with its title, when it has the keyboard."""
    steps.expect("the page '%s' announced" % title,
                 lambda kind, name, desc, data: kind == "focus" and desc == "Seite"
                 and (name == title or name.startswith(title + "\n")))


def page_link(name):
    """The link of that name in the page on show, as a client finds it."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "zumo-hilfe":
            found = pyatspi.findDescendant(app, lambda node: node is not None and node.getRoleName() == "link"
                                           and node.name == name)
            if found is not None:
                return found
    links = []
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "zumo-hilfe":
            links = [node.name for node in pyatspi.findAllDescendants(
                app, lambda node: node is not None and node.getRoleName() == "link")]
    raise AssertionError("no link %r in the page; its links: %r" % (name, links))


def check(driver, viewer, fifo):
    steps = Steps()
    request(driver, viewer, fifo, "index")
    announced(steps, "Zumo-Hilfe: Inhalt")
    keyboard_at("the help viewer", r"^Zumo-Hilfe: Inhalt$")

    # A link pressed by the client opens its page, which is announced.
    link = page_link("Kleines 1x1")
    link.queryAction().doAction(0)
    announced(steps, "Kleines 1x1")
    keyboard_at("the page 'Kleines 1x1'", r"^Zumo-Hilfe – Kleines 1x1$")

    # Into the page by a click left of its text, then Tab to the first link,
    # which the client is told has the focus, and Enter follows it.
    place = page_link("So geht eine Übung").parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(place.x + 3), str(place.y + 3), "click", "1"], check=True)
    keys("Tab")
    steps.expect("the link 'So geht eine Übung' reached with Tab",
                 lambda kind, name, desc, data: kind == "focus" and name == "So geht eine Übung")
    keys("Return")
    announced(steps, "So geht eine Übung")

    # A request from the program for another page is announced too.
    request(driver, viewer, fifo, "117")
    announced(steps, "Sound")


def main():
    driver, viewer, fifo = sys.argv[1:4]
    return listen_while(lambda: check(driver, viewer, fifo),
                        "every step told: page titles, links pressed and reached with Tab")


if __name__ == "__main__":
    sys.exit(main())
