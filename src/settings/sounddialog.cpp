// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounddialog.h"

#include <QCheckBox>

namespace {
constexpr int SoundCheckId = 200;
}

SoundDialog::SoundDialog(QWidget* parent, qint16* soundFlag, int resourceId)
    : CentredDialog(parent, resourceId)
    , SoundFlag(soundFlag)
    , SoundCheck(Control<QCheckBox>(SoundCheckId))
{
}

void SoundDialog::SetupWindow()
{
    CentredDialog::SetupWindow();
    SoundCheck->setChecked(*SoundFlag != 0);
}

void SoundDialog::CmOk()
{
    *SoundFlag = SoundCheck->checkState() == Qt::Checked ? 1 : 0;
    done(IdOk);
}
