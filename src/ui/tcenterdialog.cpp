// SPDX-License-Identifier: GPL-3.0-or-later
#include "tcenterdialog.h"

#include "platform/screen.h"
#include "resources/dialogtemplates.h"

#include <QTimer>

TCenterDialog::TCenterDialog(QWidget* parent, int resourceId)
    : TCenterDialog(parent, DialogTemplateById(resourceId))
{
}

TCenterDialog::TCenterDialog(QWidget* parent, const DialogTemplate& dialogTemplate)
    : TemplateDialog(parent, dialogTemplate)
{
}

void TCenterDialog::SetupWindow()
{
    TemplateDialog::SetupWindow();
    Centre(frameGeometry().size());
}

void TCenterDialog::showEvent(QShowEvent* event)
{
    TemplateDialog::showEvent(event);
    if (frameChecked)
        return;
    frameChecked = true;
    // A window manager tells the frame's size only once the window is on the
    // screen; before the user can touch it, centre again by the real frame.
    QTimer::singleShot(0, this, [this] {
        const QSize outer = frameGeometry().size();
        if (outer != centredOuter && size() == centredClient && pos() == centredPos)
            Centre(outer);
    });
}

void TCenterDialog::Centre(QSize outer)
{
    const QSize screen = ScreenSize();
    // Signed and truncating toward zero, so a dialog larger than the screen
    // overhangs both edges equally.
    move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
    centredOuter = outer;
    centredClient = size();
    centredPos = pos();
}
