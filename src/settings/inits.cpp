// SPDX-License-Identifier: GPL-3.0-or-later
#include "inits.h"

#include "platform/profile.h"

namespace {

const QString Section = QStringLiteral("Parameter");
constexpr int NameSize = 80; // 79 characters and the end of the text

} // namespace

Inits::Inits(const QString& fileName)
    : FileName(fileName)
    , Aufgaben(qint16(Profile::ReadInt(Section, QStringLiteral("Aufgaben"), 5, FileName)))
    , Witze(qint16(Profile::ReadInt(Section, QStringLiteral("Witze"), 20, FileName)))
    , Hintergrund(Profile::ReadText(
          Section, QStringLiteral("Hintergrund"), QStringLiteral("schueler.bmp"), NameSize, FileName))
    , Sound(qint16(Profile::ReadInt(Section, QStringLiteral("Sound"), 1, FileName)))
    , Belohnungsart(qint16(Profile::ReadInt(Section, QStringLiteral("Belohnungsart"), 2, FileName)))
{
}

void Inits::SetJokeCount(qint16 n)
{
    WriteNumber(QStringLiteral("Witze"), Witze, n);
}

void Inits::SetBackgroundName(const QString& name)
{
    Hintergrund = name.left(NameSize - 1);
    Profile::WriteText(Section, QStringLiteral("Hintergrund"), Hintergrund, FileName);
}

void Inits::SetSound(qint16 v)
{
    WriteNumber(QStringLiteral("Sound"), Sound, v);
}

void Inits::SetRewardKind(qint16 k)
{
    WriteNumber(QStringLiteral("Belohnungsart"), Belohnungsart, k);
}

void Inits::WriteNumber(const QString& key, qint16& field, qint16 value)
{
    field = value;
    Profile::WriteText(Section, key, QString::number(value), FileName);
}
