// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Switches the program's sounds on or off. The check box shows the state
// handed in; OK takes the box's state, Cancel keeps the one handed in.
// Storing the setting is the caller's step.
#include "ui/centreddialog.h"

class QCheckBox;

class SoundDialog : public CentredDialog {
    Q_OBJECT
public:
    SoundDialog(QWidget* parent, bool soundOn, int resourceId = 8500);

    bool isSoundOn() const { return on; }

protected:
    void setUpOnFirstShow() override;
    void confirm() override;

private:
    bool on;
    QCheckBox* soundCheck;
};
