// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include "platform/inifile.h"

namespace {

const QString Section = QStringLiteral("Parameter");
constexpr int NameSize = 80; // 79 characters and the end of the text

} // namespace

Settings::Settings(const QString& fileName)
    : iniFileName(fileName)
    , aufgaben(qint16(IniFile::readInt(Section, QStringLiteral("Aufgaben"), 5, iniFileName)))
    , witze(qint16(IniFile::readInt(Section, QStringLiteral("Witze"), 20, iniFileName)))
    , hintergrund(IniFile::readText(
          Section, QStringLiteral("Hintergrund"), QStringLiteral("schueler.bmp"), NameSize, iniFileName))
    , sound(qint16(IniFile::readInt(Section, QStringLiteral("Sound"), 1, iniFileName)))
    , belohnungsart(qint16(IniFile::readInt(Section, QStringLiteral("Belohnungsart"), 2, iniFileName)))
{
}

void Settings::setJokeCount(qint16 n)
{
    writeNumber(QStringLiteral("Witze"), witze, n);
}

void Settings::setBackgroundName(const QString& name)
{
    hintergrund = name.left(NameSize - 1);
    IniFile::writeText(Section, QStringLiteral("Hintergrund"), hintergrund, iniFileName);
}

void Settings::setSound(qint16 v)
{
    writeNumber(QStringLiteral("Sound"), sound, v);
}

void Settings::setRewardKind(qint16 k)
{
    writeNumber(QStringLiteral("Belohnungsart"), belohnungsart, k);
}

void Settings::writeNumber(const QString& key, qint16& field, qint16 value)
{
    field = value;
    IniFile::writeText(Section, key, QString::number(value), iniFileName);
}
