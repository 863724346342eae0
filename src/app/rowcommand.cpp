// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowcommand.h"

RowCommand rowCommandFor(int command)
{
    if (command >= 1010 && command <= 1029)
        return { RowCommandKind::Multiplication, command - 1009, Operation::Multiplication };
    if (command >= 1030 && command <= 1039)
        return { RowCommandKind::Division, command - 1029, Operation::Division };
    switch (command) {
    case 1042:
        return { RowCommandKind::Multiplication, 100, Operation::Multiplication };
    case 1043:
        return { RowCommandKind::Multiplication, 1000, Operation::Multiplication };
    case 1045:
        return { RowCommandKind::Division, 100, Operation::Division };
    case 1046:
        return { RowCommandKind::Division, 1000, Operation::Division };
    case 1040:
        return { RowCommandKind::AnyRow, 11, Operation::Multiplication };
    case 1041:
        return { RowCommandKind::AnyRow, 11, Operation::Division };
    case 1044:
        return { RowCommandKind::Memory, 11, Operation::Multiplication };
    case 1047:
        return { RowCommandKind::Memory, 11, Operation::Division };
    default:
        return {};
    }
}

QString rowCaption(int row)
{
    return QStringLiteral("%1-er-Reihe").arg(row);
}

QString anyRowCaption(int row)
{
    return QStringLiteral("%1-Reihe").arg(row);
}
