#include "jokeinput.h"

#include "editjoke.h"
#include "jokefile.h"

#include "platform/messagebox.h"
#include "resources/dialogtemplates.h"

#include <algorithm>
#include <limits>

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
    const QStringList shown = JokeEditor->DisplayedLines();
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
