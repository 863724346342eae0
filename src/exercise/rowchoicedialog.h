// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asks for a row of the child's choice. The caller presets row (11) and
// result (1); OK or Enter stores the typed row (empty gives 0) and leaves the
// result alone, "Abbruch", Escape and the close box set the result to 2.
#include "ui/centreddialog.h"

class QLineEdit;

class RowChoiceDialog : public CentredDialog {
    Q_OBJECT
public:
    RowChoiceDialog(QWidget* parent, int& row, int& result, int resourceId = 3100);

protected:
    void setUpOnFirstShow() override;

private:
    void cmTakeRow();
    void cmAbort();

    int& rowRef;
    int& resultRef;
    QLineEdit* rowEdit;
};
