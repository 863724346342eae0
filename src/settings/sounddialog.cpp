// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounddialog.h"

#include <QCheckBox>

namespace {
// Shows the handed-in state in a check box; confirm() copies the box back into `on` before done()
// closes the dialog, so isSoundOn() is then current.
constexpr int SoundCheckId = 200;
}

SoundDialog::SoundDialog(QWidget* parent, bool soundOn, int resourceId)
    : CentredDialog(parent, resourceId)
    , on(soundOn)
    , soundCheck(control<QCheckBox>(SoundCheckId))
{
}

void SoundDialog::setUpOnFirstShow()
{
    CentredDialog::setUpOnFirstShow();
    soundCheck->setChecked(on);
}

void SoundDialog::confirm()
{
    on = soundCheck->checkState() == Qt::Checked;
    done(IdOk);
}
