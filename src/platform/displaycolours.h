// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number of colours the display reports. Pictures are copied inverted on
// a display of fewer than three colours. Tests fix the count with
// setDisplayColourCountForTesting().
#include <QColor>
#include <optional>

int displayColourCount();
void setDisplayColourCountForTesting(std::optional<int> count);

// True when pictures are to be drawn with the inverting copy.
bool displayInvertsPictures();

// The colour of an active window's border, on which the memory cards show
// their faces: the classic light grey, or a shade darker than the dialog's
// face where that face is the same grey, so the band always stands out.
QColor activeBorderColour(const QColor& dialogFace);
