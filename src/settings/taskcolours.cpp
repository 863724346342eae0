// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskcolours.h"

#include "platform/profile.h"

namespace {
const QString Section = QStringLiteral("Farben");

int Part(const QString& key, int def, const QString& file)
{
    return Profile::ReadInt(Section, key, def, file) & 0xFF;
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
    CustomColours colours;
    for (int i = 0; i < CustomCount; ++i)
        colours[i] = Read(QString::number(i), { 255, 255, 255 });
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
    return { Part(QStringLiteral("Red") + suffix, def.red, FileName),
        Part(QStringLiteral("Green") + suffix, def.green, FileName),
        Part(QStringLiteral("Blue") + suffix, def.blue, FileName) };
}

bool TaskColours::Write(const QString& suffix, RgbColour colour) const
{
    const auto put = [&](const char* key, int value) {
        return Profile::WriteText(
            Section, QString::fromLatin1(key) + suffix, QString::number(value & 0xFF), FileName);
    };
    return put("Red", colour.red) && put("Green", colour.green) && put("Blue", colour.blue);
}
