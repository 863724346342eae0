// SPDX-License-Identifier: GPL-3.0-or-later
#include "jokeinput.h"

#include "editjoke.h"
#include "jokefile.h"

#include "platform/messagebox.h"
#include "resources/dialogtemplates.h"

namespace {
constexpr int EditorId = 99;
}

JokeInput::JokeInput(QWidget* parent, int jokeNumber, int resourceId)
    : TemplateDialog(parent, DialogTemplateById(resourceId))
    , NewJokeNumber(jokeNumber)
    , JokeEditor(new EditJoke(this))
{
    AttachControl(EditorId, JokeEditor);
    // Alt and a letter still reaches the buttons while the editor has the focus.
    JokeEditor->installEventFilter(this);
    SetCommand(IdOk, [this] { CmSave(); });
}

void JokeInput::SetupWindow()
{
    TemplateDialog::SetupWindow();
    JokeEditor->SetupWindow();
    JokeEditor->setFocus(Qt::TabFocusReason);
}

void JokeInput::CmSave()
{
    const QString fileName = QStringLiteral("witz%1.dat").arg(NewJokeNumber);
    const QStringList shown = JokeEditor->DisplayedLines();
    LineBuffer.clear();
    for (int k = 0; k < JokeLineCount; ++k)
        LineBuffer.append(shown.value(k).left(JokeLineLength));
    if (!WriteJokeFile(fileName, LineBuffer)) {
        ShowMessageBox(this, QStringLiteral("Datei kann nicht angelegt werden ! "));
        done(IdCancel);
        return;
    }
    done(IdOk);
}
