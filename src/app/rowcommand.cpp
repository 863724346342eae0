// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowcommand.h"

RowCommand rowCommandFor(int command)
{
    if (command >= 1010 && command <= 1029)
        return { RowCommandKind::Multiplication, command - 1009, 0 };
    if (command >= 1030 && command <= 1039)
        return { RowCommandKind::Division, command - 1029, 1 };
    switch (command) {
    case 1042:
        return { RowCommandKind::Multiplication, 100, 0 };
    case 1043:
        return { RowCommandKind::Multiplication, 1000, 0 };
    case 1045:
        return { RowCommandKind::Division, 100, 1 };
    case 1046:
        return { RowCommandKind::Division, 1000, 1 };
    case 1040:
        return { RowCommandKind::AnyRow, 11, 0 };
    case 1041:
        return { RowCommandKind::AnyRow, 11, 1 };
    case 1044:
        return { RowCommandKind::Memory, 11, 0 };
    case 1047:
        return { RowCommandKind::Memory, 11, 1 };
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
