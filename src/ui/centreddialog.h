// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common base of the program's dialogs that stand in the middle of the
// screen: built from a numbered template, centred once in its set-up by its
// outer (frame) rectangle on the screen size of platform/screen.h. Later moves
// by the user are left alone.
#include "platform/templatedialog.h"

class CentredDialog : public TemplateDialog {
    Q_OBJECT
public:
    // The template with the given resource number.
    CentredDialog(QWidget* parent, int resourceId);
    CentredDialog(QWidget* parent, const DialogTemplate& dialogTemplate);

protected:
    // Derived dialogs call this first in their own set-up.
    void setUpOnFirstShow() override;
    void showEvent(QShowEvent* event) override;

private:
    void centre(QSize outer);

    QSize centredOuter;
    QSize centredClient;
    QPoint centredPos;
    bool frameChecked = false;
};
