#include "messagebox.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {
std::function<MessageAnswer(const MessageRequest&)> testHandler;

QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
}

MessageAnswer ShowMessageBox(
    QWidget* parent, const QString& text, const QString& caption, MessageButtons buttons, MessageIcon icon)
{
    if (testHandler)
        return testHandler(MessageRequest { text, caption, buttons, icon });

    QMessageBox box(toQt(icon), caption.isEmpty() ? QStringLiteral("Fehler") : caption, text,
        buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    if (buttons == MessageButtons::YesNo) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        box.setDefaultButton(QMessageBox::Yes);
    }
    const int result = box.exec();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void SetMessageBoxHandlerForTesting(std::function<MessageAnswer(const MessageRequest&)> handler)
{
    testHandler = std::move(handler);
}
