// SPDX-License-Identifier: GPL-3.0-or-later
#include "newjokedialog.h"

#include "jokeeditor.h"
#include "jokefile.h"

#include "platform/messagebox.h"
#include "resources/dialogtemplates.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int EditorId = 99;
}

NewJokeDialog::NewJokeDialog(QWidget* parent, int jokeNumber, int resourceId)
    : TemplateDialog(parent, dialogTemplateById(resourceId))
    , newJokeNumber(jokeNumber)
    , jokeEditor(new JokeEditor(this))
{
    attachControl(EditorId, jokeEditor);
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
    for (int number = std::max(newJokeNumber, 1); number <= std::numeric_limits<qint16>::max(); ++number) {
        const QString fileName = QStringLiteral("witz%1.dat").arg(number);
        switch (writeNewJokeFile(fileName, lineBuffer)) {
        case NewFileResult::Written:
            newJokeNumber = number;
            done(IdOk);
            return;
        case NewFileResult::AlreadyExists:
            continue;
        case NewFileResult::Failed:
            break;
        }
        break;
    }
    // The joke stays in the editor, to be saved once there is room or
    // copied elsewhere.
    showMessageBox(this, QStringLiteral("Datei kann nicht angelegt werden ! "));
}
