// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of praise texts of the settings. The list box holds the working
// copy: it is filled from the stored list when the dialog is set up, changed
// by "Hinzufügen" and "Löschen", and stored as a whole only by "OK"; a text
// still typed in the field is added first, so OK never drops it.
#include "platform/templatedialog.h"

#include <functional>

class QLineEdit;
class QListWidget;
class Settings;

class PraiseListDialog : public TemplateDialog {
    Q_OBJECT
public:
    // `help` is asked for a help topic by its context number.
    explicit PraiseListDialog(
        QWidget* parent, Settings& settings, std::function<void(int context)> help = {}, int resourceId = 1);

protected:
    void setUpOnFirstShow() override;
    // Enter in the new-text field with text in it adds the text; elsewhere
    // it is OK (or the focused button).
    int enterCommand() const override;

private:
    void addPraise();
    void deletePraise();
    void confirm() override;
    void showHelp();

    Settings& settings;
    QListWidget* praiseList;
    QLineEdit* praiseEdit;
    std::function<void(int context)> askForHelp;
};
