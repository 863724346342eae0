// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Edits one of the two counts of the settings, the joke count or the task
// count. The stored value is shown as text when the dialog is set up, typed
// over (digits only, at most three), and stored as a plain decimal number on
// OK. Cancel stores nothing; the caller takes the count from the file again
// in either case.
#include "settings/settings.h"
#include "ui/centreddialog.h"

class QLineEdit;

class CountDialog : public CentredDialog {
    Q_OBJECT
public:
    CountDialog(QWidget* parent, Settings& settings, Settings::Count count, int resourceId = 3032);

    Settings::Count count() const { return editedCount; }

protected:
    void setUpOnFirstShow() override;
    void confirm() override;

private:
    Settings& settings;
    Settings::Count editedCount;
    QLineEdit* countEdit;
    QString countText;
    qint16 countValue = 0;
};
