// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskcolours.h"

#include "platform/inifile.h"

namespace {
const QString Section = QStringLiteral("Farben");

int Part(const IniBatch& stored, const QString& key, int def)
{
    return stored.ReadInt(Section, key, def) & 0xFF;
}

RgbColour ReadColour(const IniBatch& stored, const QString& suffix, RgbColour def)
{
    return { Part(stored, QStringLiteral("Red") + suffix, def.red),
        Part(stored, QStringLiteral("Green") + suffix, def.green),
        Part(stored, QStringLiteral("Blue") + suffix, def.blue) };
}
}

TaskColours::TaskColours(const QString& fileName)
    : FileName(fileName)
{
}

RgbColour TaskColours::ReadTaskColour() const
{
    return Read(QString(), { 255, 0, 0 });
}

TaskColours::CustomColours TaskColours::ReadCustomColours() const
{
    // One read of the file for all 48 values.
    const IniBatch stored(FileName);
    CustomColours colours;
    for (int i = 0; i < CustomCount; ++i)
        colours[i] = ReadColour(stored, QString::number(i), { 255, 255, 255 });
    return colours;
}

bool TaskColours::WriteTaskColour(RgbColour colour) const
{
    return Write(QString(), colour);
}

bool TaskColours::WriteCustomColour(int index, RgbColour colour) const
{
    return Write(QString::number(index), colour);
}

RgbColour TaskColours::Read(const QString& suffix, RgbColour def) const
{
    return ReadColour(IniBatch(FileName), suffix, def);
}

bool TaskColours::Write(const QString& suffix, RgbColour colour) const
{
    IniBatch changes(FileName);
    changes.WriteText(Section, QStringLiteral("Red") + suffix, QString::number(colour.red & 0xFF));
    changes.WriteText(Section, QStringLiteral("Green") + suffix, QString::number(colour.green & 0xFF));
    changes.WriteText(Section, QStringLiteral("Blue") + suffix, QString::number(colour.blue & 0xFF));
    return changes.Commit();
}
