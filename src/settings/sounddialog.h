// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Switches the program's sounds on or off. The caller hands in its copy of
// the sound setting; the check box shows it (any value but 0 is on), and OK
// stores 1 or 0 back into it. Cancel leaves it as it was. Storing the value
// in the settings is the caller's step.
#include "ui/centreddialog.h"

class QCheckBox;

class SoundDialog : public CentredDialog {
    Q_OBJECT
public:
    SoundDialog(QWidget* parent, qint16* soundFlag, int resourceId = 8500);

protected:
    void setUpOnFirstShow() override;
    void confirm() override;

private:
    qint16* soundOn;
    QCheckBox* soundCheck;
};
