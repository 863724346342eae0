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
    : TemplateDialog(parent, DialogTemplateById(resourceId))
    , NewJokeNumber(jokeNumber)
    , Editor(new JokeEditor(this))
{
    AttachControl(EditorId, Editor);
    // Alt and a letter still reaches the buttons while the editor has the focus.
    Editor->installEventFilter(this);
    SetCommand(IdOk, [this] { CmSave(); });
}

void NewJokeDialog::SetupWindow()
{
    TemplateDialog::SetupWindow();
    Editor->SetupWindow();
    Editor->setFocus(Qt::TabFocusReason);
}

void NewJokeDialog::CmSave()
{
    const QStringList shown = Editor->DisplayedLines();
    LineBuffer.clear();
    for (int k = 0; k < JokeLineCount; ++k)
        LineBuffer.append(shown.value(k).left(JokeLineLength));
    for (int number = std::max(NewJokeNumber, 1); number <= std::numeric_limits<qint16>::max(); ++number) {
        const QString fileName = QStringLiteral("witz%1.dat").arg(number);
        switch (WriteNewJokeFile(fileName, LineBuffer)) {
        case NewFileResult::Written:
            NewJokeNumber = number;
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
    ShowMessageBox(this, QStringLiteral("Datei kann nicht angelegt werden ! "));
}
