// SPDX-License-Identifier: GPL-3.0-or-later
#include "classpasswordnotice.h"

#include "classroom/classserver.h"
#include "platform/applicationname.h"
#include "platform/messagebox.h"

// Shows the text of classPasswordNotUsedText() as an information box for the given parent, with
// only an OK button.
void showClassPasswordNotUsed(QWidget* parent)
{
    showMessageBox(
        parent, classPasswordNotUsedText(), windowCaption(), MessageButtons::Ok, MessageIcon::Information);
}
