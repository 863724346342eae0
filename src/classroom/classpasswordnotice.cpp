// SPDX-License-Identifier: GPL-3.0-or-later
#include "classpasswordnotice.h"

#include "platform/applicationname.h"
#include "platform/messagebox.h"

void showClassPasswordNotUsed(QWidget* parent)
{
    showMessageBox(parent,
        QStringLiteral("In zumo.ini steht ein Passwort für den Klassenserver. Zumo verwendet es nicht; "
                       "tragen Sie es in die Datei .pgpass ein."),
        windowCaption(), MessageButtons::Ok, MessageIcon::Information);
}
