// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialog runner for tests: each dialog it is handed goes to the script for
// its class, which answers it without a modal loop; a dialog that no script
// names runs modally, as in the program. The class names of all dialogs
// handed are kept in order.
#include "platform/dialogrunner.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class ScriptedDialogRunner : public DialogRunner {
public:
    // Answers every dialog of class `Dialog` (or derived from it) with what
    // `script` returns. A later script for the same class comes first.
    template <class Dialog> void answer(std::function<int(Dialog&)> script)
    {
        scripts.insert(scripts.begin(), [script](QDialog& dialog) -> std::optional<int> {
            if (auto* wanted = qobject_cast<Dialog*>(&dialog))
                return script(*wanted);
            return std::nullopt;
        });
    }
    // Lets dialogs of class `Dialog` run modally again.
    template <class Dialog> void runForReal()
    {
        scripts.insert(scripts.begin(), [](QDialog& dialog) -> std::optional<int> {
            if (qobject_cast<Dialog*>(&dialog))
                return dialog.exec();
            return std::nullopt;
        });
    }

    int run(QDialog& dialog) override
    {
        ran << QString::fromLatin1(dialog.metaObject()->className());
        for (const auto& script : scripts)
            if (const std::optional<int> result = script(dialog))
                return *result;
        return dialog.exec();
    }

    QStringList ran;

private:
    std::vector<std::function<std::optional<int>(QDialog&)>> scripts;
};
