#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the faces of the icon buttons and the sad figure of the wrong-answer
dialog as 16-colour XPM files. Run it in this folder to make them again; the
output is the same on every run."""
import math

# The 16 colours of the standard palette that the drawings use.
COLOURS = {
    ' ': 'None',
    '.': '#000000',  # black
    'o': '#FFFF00',  # yellow
    'x': '#808000',  # dark yellow, the shaded side of a face
    '+': '#808080',  # grey shadow
    'w': '#FFFFFF',  # white
    'r': '#FF0000',  # red
}


def blank(size, ground):
    return [[ground] * size for _ in range(size)]


def disc(img, cx, cy, radius, colour):
    for y, row in enumerate(img):
        for x in range(len(row)):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius ** 2:
                row[x] = colour


def ring(img, cx, cy, radius, width, colour):
    for y, row in enumerate(img):
        for x in range(len(row)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if radius - width < d <= radius:
                row[x] = colour


def arc(img, cx, cy, radius, width, start, end, colour):
    """Part of a ring between the angles start and end (degrees, 0 = right,
    counted clockwise since y grows downward)."""
    for y, row in enumerate(img):
        for x in range(len(row)):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            angle = math.degrees(math.atan2(dy, dx)) % 360
            if radius - width < d <= radius and start <= angle <= end:
                row[x] = colour


def box(img, left, top, right, bottom, colour):
    for y in range(top, bottom):
        for x in range(left, right):
            img[y][x] = colour


def outline(img, left, top, right, bottom):
    """A one-pixel black outline just inside the rectangle."""
    box(img, left, top, right, top + 1, '.')
    box(img, left, top, left + 1, bottom, '.')
    box(img, right - 1, top, right, bottom, '.')
    box(img, left, bottom - 1, right, bottom, '.')


def face(mouth):
    img = blank(32, ' ')
    disc(img, 16, 16, 15, 'o')
    arc(img, 16, 16, 14, 3, 20, 160, 'x')  # shading at the chin
    ring(img, 16, 16, 15, 1.2, '.')
    disc(img, 11, 12, 2.2, '.')
    disc(img, 21, 12, 2.2, '.')
    if mouth == 'smile':
        arc(img, 16, 15, 9, 2, 25, 155, '.')
    else:
        box(img, 10, 21, 23, 23, '.')
    return img


def sad_figure():
    img = blank(64, 'w')

    def figure(dx, dy, body, line):
        # head
        disc(img, 30 + dx, 17 + dy, 12, body)
        # body, arms hanging down, legs
        box(img, 24 + dx, 29 + dy, 37 + dx, 47 + dy, body)
        box(img, 17 + dx, 30 + dy, 23 + dx, 44 + dy, body)
        box(img, 38 + dx, 30 + dy, 44 + dx, 44 + dy, body)
        box(img, 24 + dx, 47 + dy, 29 + dx, 58 + dy, body)
        box(img, 32 + dx, 47 + dy, 37 + dx, 58 + dy, body)
        if line:
            ring(img, 30, 17, 12, 1.2, '.')
            disc(img, 25.5, 14, 1.8, '.')
            disc(img, 34.5, 14, 1.8, '.')
            arc(img, 30, 29, 7, 1.6, 215, 325, '.')  # the corners of the mouth point down
            outline(img, 24, 29, 37, 47)  # body
            outline(img, 17, 30, 23, 44)  # arms
            outline(img, 38, 30, 44, 44)
            for left in (24, 32):
                box(img, left, 47, left + 5, 48, '.')
                box(img, left, 47, left + 1, 58, '.')
                box(img, left + 4, 47, left + 5, 58, '.')
                box(img, left - 1, 57, left + 6, 59, '.')  # shoes

    figure(4, 3, '+', False)  # the grey shadow behind, offset to the lower right
    figure(0, 0, 'o', True)
    return img


def write_xpm(name, img):
    used = [c for c in COLOURS if any(c in row for row in img)]
    size = len(img)
    lines = ['/* XPM */', 'static const char *image[] = {',
             f'"{size} {size} {len(used)} 1",']
    lines += [f'"{c} c {COLOURS[c]}",' for c in used]
    lines += [f'"{"".join(row)}",' for row in img]
    lines[-1] = lines[-1].rstrip(',')
    lines.append('};')
    with open(name, 'w') as out:
        out.write('\n'.join(lines) + '\n')


write_xpm('7779.xpm', face('smile'))
write_xpm('7780.xpm', face('straight'))
write_xpm('997.xpm', sad_figure())
