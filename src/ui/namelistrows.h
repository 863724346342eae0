// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;

// Gives the rows of a list of names room for the accents of capitals ("Ö",
// "Å"), which stand above the font's line: a row only one line high clips
// them, and "Ömer" reads as "Omer".
void giveRowsRoomForAccents(QAbstractItemView* view);
