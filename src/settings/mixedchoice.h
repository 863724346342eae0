// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows and operations chosen for "Gemischte Reihen", as the settings keep
// them between runs.
#include <vector>

struct MixedChoice {
    std::vector<int> rows; // 1..20, ascending
    bool multiply = true;
    bool divide = false;

    bool isComplete() const { return !rows.empty() && (multiply || divide); }
    bool operator==(const MixedChoice&) const = default;
};
