// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskcolours.h"

#include "platform/inifile.h"

namespace {
// Reads and writes RGB colours as three integer keys each, Red, Green and Blue plus a suffix. The
// task colour uses an empty suffix, custom colour 3 the suffix "3", giving "Red3", "Green3" and
// "Blue3". Readers and writers must build the same keys, or a stored colour falls back to its
// default.
const QString Section = QStringLiteral("Farben");

// The mask keeps the result in 0..255 whatever the file holds: 256 gives 0, and -1 gives 255.
int part(const IniBatch& stored, const QString& key, int def)
{
    return stored.readInt(Section, key, def) & 0xFF;
}

RgbColour readColour(const IniBatch& stored, const QString& suffix, RgbColour def)
{
    return { part(stored, QStringLiteral("Red") + suffix, def.red),
        part(stored, QStringLiteral("Green") + suffix, def.green),
        part(stored, QStringLiteral("Blue") + suffix, def.blue) };
}
}

TaskColours::TaskColours(const QString& fileName)
    : iniFileName(fileName)
{
}

RgbColour TaskColours::readTaskColour() const
{
    return read(QString(), { 255, 0, 0 });
}

TaskColours::CustomColours TaskColours::readCustomColours() const
{
    // One read of the file for all 48 values.
    const IniBatch stored(iniFileName);
    CustomColours colours;
    for (int i = 0; i < CustomCount; ++i)
        colours[i] = readColour(stored, QString::number(i), { 255, 255, 255 });
    return colours;
}

bool TaskColours::writeTaskColour(RgbColour colour) const
{
    return write(QString(), colour);
}

// The index is not checked; readCustomColours() reads back only 0 to 15.
bool TaskColours::writeCustomColour(int index, RgbColour colour) const
{
    return write(QString::number(index), colour);
}

RgbColour TaskColours::read(const QString& suffix, RgbColour def) const
{
    return readColour(IniBatch(iniFileName), suffix, def);
}

bool TaskColours::write(const QString& suffix, RgbColour colour) const
{
    // The three components share one batch, so commit() answers for the whole colour.
    IniBatch changes(iniFileName);
    changes.writeText(Section, QStringLiteral("Red") + suffix, QString::number(colour.red & 0xFF));
    changes.writeText(Section, QStringLiteral("Green") + suffix, QString::number(colour.green & 0xFF));
    changes.writeText(Section, QStringLiteral("Blue") + suffix, QString::number(colour.blue & 0xFF));
    return changes.commit();
}
