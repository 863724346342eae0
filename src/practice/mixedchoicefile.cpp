// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/mixedchoicefile.h"

#include "platform/inifile.h"

#include <QStringList>
#include <algorithm>

namespace {
const QString Section = QStringLiteral("Gemischt");
const QString RowsKey = QStringLiteral("Reihen");
const QString MultiplyKey = QStringLiteral("Malnehmen");
const QString DivideKey = QStringLiteral("Teilen");
constexpr int HighestRow = 20;
}

MixedChoice ReadMixedChoice(const QString& file)
{
    MixedChoice choice;
    const QString rows = IniFile::ReadText(Section, RowsKey, QString(), 80, file);
    for (const QString& part : rows.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int row = part.trimmed().toInt(&ok);
        if (ok && row >= 1 && row <= HighestRow)
            choice.Rows.push_back(row);
    }
    std::sort(choice.Rows.begin(), choice.Rows.end());
    choice.Rows.erase(std::unique(choice.Rows.begin(), choice.Rows.end()), choice.Rows.end());
    choice.Multiply = IniFile::ReadInt(Section, MultiplyKey, 1, file) != 0;
    choice.Divide = IniFile::ReadInt(Section, DivideKey, 0, file) != 0;
    return choice;
}

bool WriteMixedChoice(const MixedChoice& choice, const QString& file)
{
    QStringList rows;
    for (int row : choice.Rows)
        rows << QString::number(row);
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return IniFile::WriteText(Section, RowsKey, rows.join(QLatin1Char(',')), file)
        && IniFile::WriteText(Section, MultiplyKey, flag(choice.Multiply), file)
        && IniFile::WriteText(Section, DivideKey, flag(choice.Divide), file);
}
