// SPDX-License-Identifier: GPL-3.0-or-later
#include "tsounddialog.h"

#include <QCheckBox>

namespace {
// Edits the caller's flag in place: SetupWindow() shows a nonzero value as checked, CmOk() writes
// back 1 or 0. The pointer must stay valid while the dialog is used.
constexpr int SoundCheckId = 200;
}

TSoundDialog::TSoundDialog(QWidget* parent, qint16* soundFlag, int resourceId)
    : TCenterDialog(parent, resourceId)
    , SoundFlag(soundFlag)
    , SoundCheck(Control<QCheckBox>(SoundCheckId))
{
}

void TSoundDialog::SetupWindow()
{
    TCenterDialog::SetupWindow();
    SoundCheck->setChecked(*SoundFlag != 0);
}

void TSoundDialog::CmOk()
{
    *SoundFlag = SoundCheck->checkState() == Qt::Checked ? 1 : 0;
    done(IdOk);
}
