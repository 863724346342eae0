// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asks for a row of the child's choice, starting with the row given (11).
// OK or Enter takes the typed row (empty gives 0) and ends with IdOk;
// "Abbruch", Escape and the close box end with IdCancel and keep the row.
#include "ui/centreddialog.h"

class QLineEdit;

class RowChoiceDialog : public CentredDialog {
    Q_OBJECT
public:
    RowChoiceDialog(QWidget* parent, int row, int resourceId = 3100);

    int row() const { return chosenRow; }

protected:
    void setUpOnFirstShow() override;

private:
    void takeRow();

    int chosenRow;
    QLineEdit* rowEdit;
};
