// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounddialog.h"

#include <QCheckBox>

namespace {
constexpr int SoundCheckId = 200;
}

SoundDialog::SoundDialog(QWidget* parent, qint16* soundFlag, int resourceId)
    : CentredDialog(parent, resourceId)
    , soundOn(soundFlag)
    , soundCheck(control<QCheckBox>(SoundCheckId))
{
}

void SoundDialog::setUpOnFirstShow()
{
    CentredDialog::setUpOnFirstShow();
    soundCheck->setChecked(*soundOn != 0);
}

void SoundDialog::confirm()
{
    *soundOn = soundCheck->checkState() == Qt::Checked ? 1 : 0;
    done(IdOk);
}
