#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what an assistive client finds in the program's window of the given
title: one line per object, indented by its depth, as role, name,
description, states (blank-separated), the names of the labels that label
it and, for a table, its rows and columns ("10x9"), separated by '|'.

Usage: atspi_tree.py <window title>"""

import sys
import time

import pyatspi

PATIENCE = 30  # seconds a window may take to be listed on a loaded machine


def dump(node, depth):
    try:
        role, name, description = node.getRoleName(), node.name or "", node.description or ""
        states = " ".join(sorted(pyatspi.stateToString(s) for s in node.getState().getStates()))
        labels = " ".join(target.name or "" for relation in node.getRelationSet()
                          if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                          for target in (relation.getTarget(i) for i in range(relation.getNTargets())))
        try:
            table = node.queryTable()
            size = "%dx%d" % (table.nRows, table.nColumns)
        except NotImplementedError:
            size = ""
    except Exception:
        return
    print("%s%s|%s|%s|%s|%s|%s" % ("  " * depth, role, name.replace("\n", " "), description.replace("\n", " "),
                                   states, labels, size))
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def window(title):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "zumo":
            continue
        # A window of the program, or one placed inside another.
        found = pyatspi.findDescendant(app, lambda node: node is not None and node.name == title
                                       and node.getRoleName() in ("dialog", "frame", "window"))
        if found is not None:
            return found
    return None


def main():
    title = sys.argv[1]
    # A window is on the screen a moment before the program lists it among
    # its windows (a dialog that reads much before it is first painted, as
    # the typefaces dialog does, takes longer): it is asked for again.
    end = time.monotonic() + PATIENCE
    while True:
        found = window(title)
        if found is not None:
            dump(found, 0)
            return 0
        if time.monotonic() > end:
            break
        time.sleep(0.2)
    print("no window %r" % title, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
