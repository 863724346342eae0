// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include "platform/inifile.h"

namespace {

const QString Section = QStringLiteral("Parameter");
constexpr int NameSize = 80; // 79 characters and the end of the text

} // namespace

Settings::Settings(const QString& fileName)
    : FileName(fileName)
    , Aufgaben(qint16(IniFile::ReadInt(Section, QStringLiteral("Aufgaben"), 5, FileName)))
    , Witze(qint16(IniFile::ReadInt(Section, QStringLiteral("Witze"), 20, FileName)))
    , Hintergrund(IniFile::ReadText(
          Section, QStringLiteral("Hintergrund"), QStringLiteral("schueler.bmp"), NameSize, FileName))
    , Sound(qint16(IniFile::ReadInt(Section, QStringLiteral("Sound"), 1, FileName)))
    , Belohnungsart(qint16(IniFile::ReadInt(Section, QStringLiteral("Belohnungsart"), 2, FileName)))
{
}

void Settings::SetJokeCount(qint16 n)
{
    WriteNumber(QStringLiteral("Witze"), Witze, n);
}

void Settings::SetBackgroundName(const QString& name)
{
    Hintergrund = name.left(NameSize - 1);
    IniFile::WriteText(Section, QStringLiteral("Hintergrund"), Hintergrund, FileName);
}

void Settings::SetSound(qint16 v)
{
    WriteNumber(QStringLiteral("Sound"), Sound, v);
}

void Settings::SetRewardKind(qint16 k)
{
    WriteNumber(QStringLiteral("Belohnungsart"), Belohnungsart, k);
}

void Settings::WriteNumber(const QString& key, qint16& field, qint16 value)
{
    field = value;
    IniFile::WriteText(Section, key, QString::number(value), FileName);
}
