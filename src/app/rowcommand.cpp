// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowcommand.h"

// Translates a menu command into the kind of exercise, its row and its operation, and builds the
// captions for a row. Consecutive commands are turned into rows by arithmetic, the remaining ones
// are listed singly in the switch.
RowCommand rowCommandFor(Command command)
{
    const int number = commandNumber(command);
    // Rows count from 1: the first command of the range gives row 1, the one three further on row
    // 4. This holds only while the command numbers of a range stay consecutive and in row order.
    if (command >= Command::FirstMultiplicationRow && command <= Command::LastMultiplicationRow)
        return { RowCommandKind::Multiplication, number - commandNumber(Command::FirstMultiplicationRow) + 1,
            Operation::Multiplication };
    if (command >= Command::FirstDivisionRow && command <= Command::LastDivisionRow)
        return { RowCommandKind::Division, number - commandNumber(Command::FirstDivisionRow) + 1,
            Operation::Division };
    switch (command) {
    case Command::MultiplicationRow100:
        return { RowCommandKind::Multiplication, 100, Operation::Multiplication };
    case Command::MultiplicationRow1000:
        return { RowCommandKind::Multiplication, 1000, Operation::Multiplication };
    case Command::DivisionRow100:
        return { RowCommandKind::Division, 100, Operation::Division };
    case Command::DivisionRow1000:
        return { RowCommandKind::Division, 1000, Operation::Division };
    case Command::AnyMultiplicationRow:
        return { RowCommandKind::AnyRow, 11, Operation::Multiplication };
    case Command::AnyDivisionRow:
        return { RowCommandKind::AnyRow, 11, Operation::Division };
    case Command::MultiplicationMemory:
        return { RowCommandKind::Memory, 11, Operation::Multiplication };
    case Command::DivisionMemory:
        return { RowCommandKind::Memory, 11, Operation::Division };
    default:
        // Any other command gives a RowCommand with its default values.
        return {};
    }
}

// Row 7 gives "7-er-Reihe".
QString rowCaption(int row)
{
    return QStringLiteral("%1-er-Reihe").arg(row);
}

// Row 7 gives "7-Reihe", without the "er".
QString anyRowCaption(int row)
{
    return QStringLiteral("%1-Reihe").arg(row);
}
