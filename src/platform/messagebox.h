// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes with a fixed German text. Every box of the program goes
// through showMessageBox(), so tests can answer boxes without a modal loop.
#include <QString>
#include <functional>

class QWidget;

// YesNo is answered only by its buttons, Enter meaning "Ja"; CautiousYesNo
// is for a step that is hard to undo: Enter, Escape and the close box mean "Nein".
enum class MessageButtons { Ok, YesNo, CautiousYesNo };
enum class MessageIcon { None, Information, Exclamation, Stop };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    QString text;
    QString caption;
    MessageButtons buttons;
    MessageIcon icon;
    // The window the box stands over: the nearest visible one of the parent
    // and its ancestors.
    QWidget* owner = nullptr;
};

// An empty caption shows the box with the caption "Fehler", the system's own
// caption for boxes that bring none.
MessageAnswer showMessageBox(QWidget* parent, const QString& text, const QString& caption = QString(),
    MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::None);

// Tests: every box is handed to the handler instead of being shown; an empty
// handler restores real boxes.
void setMessageBoxHandlerForTesting(std::function<MessageAnswer(const MessageRequest&)> handler);
