// SPDX-License-Identifier: GPL-3.0-or-later
#include "equaldialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
// Asks for a row number in one line edit and hands it back through the caller's references: OK
// writes the row, Cancel writes only the result, so both referenced variables must outlive the
// dialog.
constexpr int RowEditId = 9000;
}

EqualDialog::EqualDialog(QWidget* parent, int& row, int& result, int resourceId)
    : TCenterDialog(parent, resourceId)
    , RowRef(row)
    , ResultRef(result)
    , RowEdit(Control<QLineEdit>(RowEditId))
{
    RowEdit->setMaxLength(2);
    // Digits only: anything else is refused as it is typed, with a beep.
    RowEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), RowEdit));
    connect(RowEdit, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    SetCommand(IdOk, [this] { CmTakeRow(); });
    SetCommand(IdCancel, [this] { CmAbort(); });
}

void EqualDialog::SetupWindow()
{
    TCenterDialog::SetupWindow();
    RowEdit->setText(QString::number(RowRef));
    RowEdit->setFocus(Qt::TabFocusReason);
    RowEdit->selectAll();
}

void EqualDialog::CmTakeRow()
{
    // At most two digits are left, so 0 to 99 comes back; an empty field gives 0, as toInt() does
    // on failure.
    RowRef = RowEdit->text().left(2).toInt();
    done(IdOk);
}

void EqualDialog::CmAbort()
{
    ResultRef = IdCancel;
    done(IdCancel);
}
