// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a dialog modally and answers its result. The program runs every dialog
// through one of these: the modal runner in use, a scripted one in tests, which
// answers a dialog without a modal loop. No production class is subclassed to
// answer a dialog.
#include <QDialog>

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    virtual int run(QDialog& dialog) = 0;
};

// The runner in use: the dialog's own exec().
class ModalDialogRunner : public DialogRunner {
public:
    int run(QDialog& dialog) override { return dialog.exec(); }
};

// The one modal runner of the program, for whoever is handed none.
DialogRunner& modalDialogRunner();
