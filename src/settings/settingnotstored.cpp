// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingnotstored.h"

#include "platform/applicationname.h"
#include "platform/messagebox.h"

void showSettingNotStored(QWidget* parent)
{
    showMessageBox(parent, QStringLiteral("Die Einstellung kann nicht gespeichert werden."), windowCaption(),
        MessageButtons::Ok, MessageIcon::Exclamation);
}
