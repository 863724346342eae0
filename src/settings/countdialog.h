// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Edits one count of section [Parameter]: the joke count (kind 0, key Witze)
// or the task count (kind 1, key Aufgaben). The value is read from the
// profile file as text when the dialog is set up, typed over (digits only, at
// most three), and written back as a plain decimal number on OK. Cancel
// writes nothing; the caller reads the file again in either case.
#include "ui/centreddialog.h"

class QLineEdit;

class CountDialog : public CentredDialog {
    Q_OBJECT
public:
    CountDialog(QWidget* parent, int countKind, int resourceId = 3032);

    int getCountKind() const { return kindOfCount; }

protected:
    void setUpOnFirstShow() override;
    void confirm() override;

private:
    QString key() const;

    int kindOfCount;
    QLineEdit* countEdit;
    QString countText;
    qint16 countValue = 0;
};
