// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows and operations last chosen in "Gemischte Reihen", kept in the
// settings file under [Gemischt]: Reihen (the rows, e.g. "3,7,12"),
// Malnehmen and Teilen (1 or 0).
#include "practice/mixeddraw.h"

#include <QString>

// Rows outside 1..20 and repeated rows are left out; missing keys give no
// rows with multiplication.
MixedChoice readMixedChoice(const QString& file);
// False when the file could not be written.
bool writeMixedChoice(const MixedChoice& choice, const QString& file);
