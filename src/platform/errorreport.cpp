// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"

#include "errors.h"
#include "messagebox.h"

#include <QString>

namespace {
ErrorChoice Ask(QWidget* parent, const QString& text, const QString& caption)
{
    const MessageAnswer answer = ShowMessageBox(
        parent, text + QStringLiteral("\nFortfahren?"), caption, MessageButtons::YesNo, MessageIcon::Stop);
    return answer == MessageAnswer::Yes ? ErrorChoice::Continue : ErrorChoice::End;
}

const QString OtherCaption = QStringLiteral("Nicht behandelte Exception");
}

ErrorChoice ReportError(QWidget* parent, const std::exception& error)
{
    const bool platform = dynamic_cast<const PlatformError*>(&error) != nullptr;
    return Ask(parent, QString::fromUtf8(error.what()),
        platform ? QStringLiteral("ObjectWindows-Exception") : OtherCaption);
}

ErrorChoice ReportUnknownError(QWidget* parent)
{
    return Ask(parent, QStringLiteral("Unbekannte Exception"), OtherCaption);
}
