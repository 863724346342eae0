// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asking for a child's name, new or changed: the name box is asked again,
// with what was typed, until the name passes ChildName's rules beside the
// other children's names; what stands against it is told in a message box.
#include <QString>
#include <QStringList>
#include <functional>

class DialogRunner;
class QWidget;

struct ChildNameQuestion {
    // The name box's caption ("Neues Kind", "Kind umbenennen").
    QString title;
    // The child's name now; empty for a new child.
    QString current;
    // The other children's names.
    QStringList others;
    // The caption of the messages.
    QString messageCaption;
};

// Asks over `parent` until the name is acceptable; `store` keeps it. False
// when the user gave up, left the current name as it was, or the name could
// not be kept (told).
bool askChildName(QWidget* parent, DialogRunner& dialogs, const ChildNameQuestion& question,
    const std::function<bool(const QString& name)>& store);
