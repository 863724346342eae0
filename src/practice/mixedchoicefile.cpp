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

MixedChoice readMixedChoice(const QString& file)
{
    MixedChoice choice;
    const QString rows = IniFile::readText(Section, RowsKey, QString(), 80, file);
    for (const QString& part : rows.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int row = part.trimmed().toInt(&ok);
        // Text that is no number fails the conversion and is skipped like a row out of range,
        // without losing the other rows.
        if (ok && row >= 1 && row <= HighestRow)
            choice.rows.push_back(row);
    }
    std::sort(choice.rows.begin(), choice.rows.end());
    // unique() drops only neighbouring repeats, so the rows must be sorted first: "7,3,x,7,25"
    // ends as 3 and 7.
    choice.rows.erase(std::unique(choice.rows.begin(), choice.rows.end()), choice.rows.end());
    // Any number other than 0 counts as chosen, for both operations.
    choice.multiply = IniFile::readInt(Section, MultiplyKey, 1, file) != 0;
    choice.divide = IniFile::readInt(Section, DivideKey, 0, file) != 0;
    return choice;
}

bool writeMixedChoice(const MixedChoice& choice, const QString& file)
{
    QStringList rows;
    for (int row : choice.rows)
        rows << QString::number(row);
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The first failed write ends the chain, so on false the keys before it may already hold the
    // new choice while the later ones keep their old values.
    return IniFile::writeText(Section, RowsKey, rows.join(QLatin1Char(',')), file)
        && IniFile::writeText(Section, MultiplyKey, flag(choice.multiply), file)
        && IniFile::writeText(Section, DivideKey, flag(choice.divide), file);
}
