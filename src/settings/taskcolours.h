// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of section [Farben]: the task colour of the exercise dialog and
// the sixteen custom colours of the colour dialog. Nothing is held between
// uses: every read goes to the profile file, each component is the stored
// integer modulo 256, and every write stores the three components at once,
// in one write of the file.
#include "platform/inifile.h"
#include <QString>
#include <array>

struct RgbColour {
    int red;
    int green;
    int blue;
    bool operator==(const RgbColour&) const = default;
};

class TaskColours {
public:
    static constexpr int CustomCount = 16;
    using CustomColours = std::array<RgbColour, CustomCount>;

    explicit TaskColours(const QString& fileName = SettingsFileName);

    // Red unless another colour was stored.
    RgbColour readTaskColour() const;
    // White where nothing was stored.
    CustomColours readCustomColours() const;

    // False when the file could not be written.
    bool writeTaskColour(RgbColour colour) const;
    bool writeCustomColour(int index, RgbColour colour) const;

private:
    RgbColour read(const QString& suffix, RgbColour def) const;
    bool write(const QString& suffix, RgbColour colour) const;

    QString iniFileName;
};
