// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/solvehint.h"

namespace {
// Builds the German sentence that shows how to work out a fact. A division is explained by its
// multiplication, a row of several digits is split by place value, and other tasks lean on an
// easier multiple of the same row. The helpers write their partial steps through times(), which
// multiplies in 64 bits so that large rows do not overflow.
QString times(qint64 m, qint64 row)
{
    return QStringLiteral("%1 X %2 = %3").arg(m).arg(row).arg(m * row);
}

// A row of several digits: split into its tens (or hundreds ...) and the rest.
QString largeRowHint(int m, int row)
{
    // Finds the highest power of ten in the row: 47 gives 10, so high is 40 and low is 7. Being 64
    // bits wide, place * 10 cannot overflow for an int row.
    qint64 place = 10;
    while (place * 10 <= row)
        place *= 10;
    const qint64 high = row / place * place;
    const qint64 low = row - high;
    if (low == 0) {
        // 6 X 300: 6 X 3, then the zeros of the row behind it.
        int zeros = 0;
        qint64 digit = row;
        // Ends only for a row other than 0, which the caller's limit of 10 ensures. For 300 it
        // leaves digit 3 and two zeros.
        while (digit % 10 == 0) {
            digit /= 10;
            ++zeros;
        }
        const QString zerosText
            = zeros == 1 ? QStringLiteral("eine 0") : QStringLiteral("%1 Nullen").arg(zeros);
        return QStringLiteral("%1: %2, %3 dazu: %4")
            .arg(times(m, row), times(m, digit), zerosText)
            .arg(m * qint64(row));
    }
    return QStringLiteral("%1: %2, %3, zusammen %4")
        .arg(times(m, row), times(m, high), times(m, low))
        .arg(m * qint64(row));
}

QString smallRowHint(int m, int row)
{
    const QString task = times(m, row);
    const qint64 result = qint64(m) * row;
    // 3 X 7 goes through 2 X 7 = 14 plus 7, 9 X 7 through 70 less 7, and 8 X 7 through 35 plus 21.
    switch (m) {
    case 1:
        return QStringLiteral("%1: einmal die %2 ist %2").arg(task).arg(row);
    case 2:
        return QStringLiteral("%1: %2 + %2 = %3").arg(task).arg(row).arg(result);
    case 3:
        return QStringLiteral("%1: %2, und %3 dazu ist %4").arg(task, times(2, row)).arg(row).arg(result);
    case 4:
        return QStringLiteral("%1: %2, verdoppelt %3").arg(task, times(2, row)).arg(result);
    case 5:
        return QStringLiteral("%1: die Hälfte von %2").arg(task, times(10, row));
    case 9:
        return QStringLiteral("%1: %2, weniger %3 ist %4").arg(task, times(10, row)).arg(row).arg(result);
    case 10:
        return QStringLiteral("%1: an die %2 eine 0 anhängen").arg(task).arg(row);
    default: // 6, 7, 8: five times the row and the rest
        return QStringLiteral("%1: %2, %3, zusammen %4")
            .arg(task, times(5, row), times(m - 5, row))
            .arg(result);
    }
}
}

QString solveHintFor(const Fact& fact)
{
    if (fact.kind == Operation::Division)
        return QStringLiteral("%1 / %2 = %3, denn %4")
            .arg(qint64(fact.row) * fact.number)
            .arg(fact.row)
            .arg(fact.number)
            .arg(times(fact.number, fact.row));
    // Numbers 1 and 10 keep their short hints even for large rows, as they need no splitting.
    if (fact.row >= 10 && fact.number < 10 && fact.number > 1)
        return largeRowHint(fact.number, fact.row);
    return smallRowHint(fact.number, fact.row);
}
