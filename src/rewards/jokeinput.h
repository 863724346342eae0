// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typing a new joke. The editor holds the text; "&Speichern" takes its first
// nine rows as shown, each cut to a joke line, and writes them as the joke
// file witz<n>.dat in the working directory, n fixed when the dialog is built.
// "&Abbruch", Escape and the close box leave the disk untouched.
#include "platform/templatedialog.h"

#include <QStringList>

class EditJoke;

class JokeInput : public TemplateDialog {
    Q_OBJECT
public:
    JokeInput(QWidget* parent, int jokeNumber, int resourceId = 7838);

    EditJoke* GetEditor() const { return JokeEditor; }

protected:
    void SetupWindow() override;

private:
    void CmSave();

    int NewJokeNumber;
    EditJoke* JokeEditor;
    QStringList LineBuffer;
};
