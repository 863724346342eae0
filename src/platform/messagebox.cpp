// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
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

// A Yes/No question is answered only by its two buttons: Qt would take
// Escape and the close box as "No", and a stray Escape must not decide, for
// example, to end the program after an error.
class Box : public QMessageBox {
public:
    Box(QMessageBox::Icon icon, const QString& caption, const QString& text, MessageButtons buttons,
        QWidget* parent)
        : QMessageBox(icon, caption, text,
            buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No, parent)
        , question(buttons == MessageButtons::YesNo)
    {
        if (buttons == MessageButtons::Ok)
            return;
        button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        if (buttons == MessageButtons::CautiousYesNo) {
            setDefaultButton(QMessageBox::No);
            setEscapeButton(QMessageBox::No);
            return;
        }
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setDefaultButton(QMessageBox::Yes);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (question && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (question)
            event->ignore();
        else
            QMessageBox::closeEvent(event);
    }

private:
    bool question;
};
}

MessageAnswer showMessageBox(
    QWidget* parent, const QString& text, const QString& caption, MessageButtons buttons, MessageIcon icon)
{
    // A box over a window that is hidden (a dialog that has closed and hands
    // out its reward) would stand at the screen's corner: it goes over the
    // nearest window that can be seen.
    QWidget* owner = parent;
    while (owner && !owner->isVisible())
        owner = owner->parentWidget();
    if (testHandler)
        return testHandler(MessageRequest { text, caption, buttons, icon, owner });

    Box box(toQt(icon), caption.isEmpty() ? QStringLiteral("Fehler") : caption, text, buttons, owner);
    const int result = box.exec();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void setMessageBoxHandlerForTesting(std::function<MessageAnswer(const MessageRequest&)> handler)
{
    testHandler = std::move(handler);
}
