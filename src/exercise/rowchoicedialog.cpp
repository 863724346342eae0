// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowchoicedialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
// Lets the user type a row number into one edit field, preset with the row handed in. The
// constructor limits the field to two digits and wires the buttons; the first show fills it, and
// only OK copies the text back, so Cancel leaves the old row in place.
constexpr int RowEditId = 9000;
}

RowChoiceDialog::RowChoiceDialog(QWidget* parent, int row, int resourceId)
    : CentredDialog(parent, resourceId)
    , chosenRow(row)
    , rowEdit(control<QLineEdit>(RowEditId))
{
    rowEdit->setMaxLength(2);
    // Digits only: anything else is refused as it is typed, with a beep.
    rowEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), rowEdit));
    connect(rowEdit, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    setCommand(IdOk, [this] { takeRow(); });
    setCommand(IdCancel, [this] { done(IdCancel); });
}

void RowChoiceDialog::setUpOnFirstShow()
{
    CentredDialog::setUpOnFirstShow();
    rowEdit->setText(QString::number(chosenRow));
    rowEdit->setFocus(Qt::TabFocusReason);
    rowEdit->selectAll();
}

void RowChoiceDialog::takeRow()
{
    // Stored before done() so that row() already holds the new value when the dialog ends; with
    // two digits at most it lies in 0..99, and "07" gives 7.
    chosenRow = rowEdit->text().left(2).toInt();
    done(IdOk);
}
