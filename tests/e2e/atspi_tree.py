#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what an assistive client finds in the program's window of the given
title: one line per object, indented by its depth, as role, name and
description separated by '|'.

Usage: atspi_tree.py <window title>"""

import sys

import pyatspi


def dump(node, depth):
    try:
        role, name, description = node.getRoleName(), node.name or "", node.description or ""
    except Exception:
        return
    print("%s%s|%s|%s" % ("  " * depth, role, name.replace("\n", " "), description))
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def main():
    title = sys.argv[1]
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "zumo":
            continue
        # A window of the program, or one placed inside another.
        found = pyatspi.findDescendant(app, lambda node: node is not None and node.name == title
                                       and node.getRoleName() in ("dialog", "frame", "window"))
        if found is not None:
            dump(found, 0)
            return 0
    print("no window %r" % title, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
