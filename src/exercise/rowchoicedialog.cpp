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
    , rowRef(row)
    , resultRef(result)
    , rowEdit(control<QLineEdit>(RowEditId))
{
    rowEdit->setMaxLength(2);
    // Digits only: anything else is refused as it is typed, with a beep.
    rowEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), rowEdit));
    connect(rowEdit, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    setCommand(IdOk, [this] { cmTakeRow(); });
    setCommand(IdCancel, [this] { cmAbort(); });
}

void RowChoiceDialog::setUpOnFirstShow()
{
    CentredDialog::setUpOnFirstShow();
    rowEdit->setText(QString::number(rowRef));
    rowEdit->setFocus(Qt::TabFocusReason);
    rowEdit->selectAll();
}

void RowChoiceDialog::cmTakeRow()
{
    rowRef = rowEdit->text().left(2).toInt();
    done(IdOk);
}

void RowChoiceDialog::cmAbort()
{
    resultRef = IdCancel;
    done(IdCancel);
}
