// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a row command of the menu asks for: which dialog, which row, which
// operation, and the caption of the exercise dialog.
#include "facts/fact.h"
#include "resources/command.h"

#include <QString>

enum class RowCommandKind { None, Multiplication, Division, AnyRow, Memory };

struct RowCommand {
    RowCommandKind kind = RowCommandKind::None;
    // The row of the exercise; for AnyRow and Memory the row the row dialog
    // starts with.
    int row = 0;
    Operation operation = Operation::Multiplication;
};

// The commands of the rows and the memory games; every other command gives
// kind None.
RowCommand rowCommandFor(Command command);

// "%d-er-Reihe" for the menu's rows, "%d-Reihe" for a row of the child's choice.
QString rowCaption(int row);
QString anyRowCaption(int row);
