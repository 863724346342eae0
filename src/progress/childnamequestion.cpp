// SPDX-License-Identifier: GPL-3.0-or-later
#include "childnamequestion.h"

#include "childname.h"

#include "platform/dialogrunner.h"
#include "platform/messagebox.h"

#include <QInputDialog>
#include <optional>

namespace {
// Runs the name box and its messages in a loop that ends with a name stored or the question given
// up. Each round tidies what the box returned and checks it, so the caller's store function sees
// only acceptable names. A cancelled box gives nullopt, which differs from an empty text confirmed
// with OK: that one is told as blank and asked again.
std::optional<QString> askName(
    QWidget* parent, DialogRunner& dialogs, const QString& title, const QString& initial)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(QStringLiteral("&Name:"));
    box.setTextValue(initial);
    const bool given = dialogs.run(box) == QDialog::Accepted;
    // Without a window manager the keyboard would stay with the closed box.
    if (parent)
        parent->activateWindow();
    if (!given)
        return std::nullopt;
    return box.textValue();
}

void tell(QWidget* parent, const QString& text, const QString& caption)
{
    showMessageBox(parent, text, caption, MessageButtons::Ok, MessageIcon::Exclamation);
    if (parent)
        parent->activateWindow();
}
}

bool askChildName(QWidget* parent, DialogRunner& dialogs, const ChildNameQuestion& question,
    const std::function<bool(const QString& name)>& store)
{
    const bool renaming = !question.current.isEmpty();
    QString initial = question.current;
    for (;;) {
        const std::optional<QString> typed = askName(parent, dialogs, question.title, initial);
        if (!typed)
            return false;
        const QString name = ChildName::tidied(*typed);
        // Compared exactly, case included: "Mia" confirmed unchanged ends here without a store,
        // while "mia" typed over "Mia" goes on to be checked and saved.
        if (renaming && name == question.current)
            return false;
        const ChildNameProblem problem = ChildName::problem(name, question.others);
        if (problem == ChildNameProblem::None) {
            // A store that fails ends the question after one message; only a rejected name leads
            // to another round.
            if (store(name))
                return true;
            tell(parent, QStringLiteral("Der Name kann nicht gespeichert werden."), question.messageCaption);
            return false;
        }
        // Told, then asked again with what was typed.
        tell(parent, ChildName::message(problem), question.messageCaption);
        initial = *typed;
    }
}
