// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowchoicedialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
constexpr int RowEditId = 9000;
}

RowChoiceDialog::RowChoiceDialog(QWidget* parent, int& row, int& result, int resourceId)
    : CentredDialog(parent, resourceId)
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

void RowChoiceDialog::SetupWindow()
{
    CentredDialog::SetupWindow();
    RowEdit->setText(QString::number(RowRef));
    RowEdit->setFocus(Qt::TabFocusReason);
    RowEdit->selectAll();
}

void RowChoiceDialog::CmTakeRow()
{
    RowRef = RowEdit->text().left(2).toInt();
    done(IdOk);
}

void RowChoiceDialog::CmAbort()
{
    ResultRef = IdCancel;
    done(IdCancel);
}
