// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number of colours the display reports. Pictures are copied inverted on
// a display of fewer than three colours. Tests fix the count with
// SetDisplayColourCountForTesting.
#include <optional>

int DisplayColourCount();
void SetDisplayColourCountForTesting(std::optional<int> count);

// True when pictures are to be drawn with the inverting copy.
bool DisplayInvertsPictures();
