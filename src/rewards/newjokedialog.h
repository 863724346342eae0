// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typing a new joke. The jokeEditor holds the text; "&Speichern" takes its first
// nine rows as shown, each cut to a joke line, and writes them as a new joke
// file witz<n>.dat in the working directory, n the number the dialog is built
// with. A joke file already there first moves to the first number above all
// joke files, so no joke ever replaces another. A file that cannot be
// written (a full disk)
// is reported and the dialog stays open with the joke in the jokeEditor.
// "&Abbruch", Escape and the close box leave the disk untouched.
#include "platform/templatedialog.h"

#include <QStringList>

class JokeEditor;

class NewJokeDialog : public TemplateDialog {
    Q_OBJECT
public:
    NewJokeDialog(QWidget* parent, int jokeNumber, int resourceId = 7838);

    JokeEditor* editor() const { return jokeEditor; }
    // The number the joke was saved under, once it was.
    int jokeNumber() const { return newJokeNumber; }

protected:
    void setUpOnFirstShow() override;

private:
    void save();

    int newJokeNumber;
    JokeEditor* jokeEditor;
    QStringList lineBuffer;
};
