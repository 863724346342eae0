// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"

#include "errors.h"
#include "messagebox.h"

#include <QString>

namespace {
ErrorChoice ask(QWidget* parent, const QString& text, const QString& caption)
{
    const MessageAnswer answer = showMessageBox(
        parent, text + QStringLiteral("\nFortfahren?"), caption, MessageButtons::YesNo, MessageIcon::Stop);
    // Every answer other than Yes counts as End, so the program goes on only after an explicit
    // Yes.
    return answer == MessageAnswer::Yes ? ErrorChoice::Continue : ErrorChoice::End;
}

const QString OtherCaption = QStringLiteral("Nicht behandelte Exception");
}

ErrorChoice reportError(QWidget* parent, const std::exception& error)
{
    // The pointer form of the cast gives null instead of throwing on a mismatch, and it matches
    // derived classes too: a BitmapError gets the platform caption.
    const bool platform = dynamic_cast<const PlatformError*>(&error) != nullptr;
    return ask(parent, QString::fromUtf8(error.what()),
        platform ? QStringLiteral("ObjectWindows-Exception") : OtherCaption);
}

ErrorChoice reportUnknownError(QWidget* parent)
{
    return ask(parent, QStringLiteral("Unbekannte Exception"), OtherCaption);
}
