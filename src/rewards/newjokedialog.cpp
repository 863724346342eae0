// SPDX-License-Identifier: GPL-3.0-or-later
#include "newjokedialog.h"

#include "jokeeditor.h"
#include "jokefile.h"

#include "platform/messagebox.h"
#include "resources/dialogtemplates.h"

#include <QFileInfo>
#include <algorithm>

namespace {
constexpr int EditorId = 99;
}

NewJokeDialog::NewJokeDialog(QWidget* parent, int jokeNumber, int resourceId)
    : TemplateDialog(parent, dialogTemplateById(resourceId))
    , newJokeNumber(jokeNumber)
    , jokeEditor(new JokeEditor(this))
{
    attachControl(EditorId, jokeEditor);
    jokeEditor->setAccessibleName(QStringLiteral("Neuer Witz"));
    // Alt and a letter still reaches the buttons while the editor has the focus.
    jokeEditor->installEventFilter(this);
    setCommand(IdOk, [this] { save(); });
}

void NewJokeDialog::setUpOnFirstShow()
{
    TemplateDialog::setUpOnFirstShow();
    jokeEditor->setUpOnFirstShow();
    jokeEditor->setFocus(Qt::TabFocusReason);
}

void NewJokeDialog::save()
{
    const QStringList shown = jokeEditor->displayedLines();
    lineBuffer.clear();
    for (int k = 0; k < JokeLineCount; ++k)
        lineBuffer.append(shown.value(k).left(JokeLineLength));
    // The joke takes its number; a file that stands there moves aside to a
    // number above every joke, so nothing is replaced. Should one appear
    // again meanwhile, it moves aside too.
    const int number = std::max(newJokeNumber, 1);
    const auto taken = [&] {
        const QFileInfo target(jokeFileName(number));
        return target.exists() || target.isSymLink();
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (taken() && !moveJokeAside(number))
            break;
        const NewFileResult written = writeNewJokeFile(jokeFileName(number), lineBuffer);
        if (written == NewFileResult::Written) {
            newJokeNumber = number;
            done(IdOk);
            return;
        }
        if (written == NewFileResult::Failed)
            break;
    }
    // The joke stays in the editor, to be saved once there is room or
    // copied elsewhere.
    showMessageBox(this, QStringLiteral("Datei kann nicht angelegt werden ! "));
}
