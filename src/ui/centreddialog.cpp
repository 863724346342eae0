// SPDX-License-Identifier: GPL-3.0-or-later
#include "centreddialog.h"

#include "platform/screen.h"
#include "resources/dialogtemplates.h"

#include <QTimer>

CentredDialog::CentredDialog(QWidget* parent, int resourceId)
    : CentredDialog(parent, dialogTemplateById(resourceId))
{
}

CentredDialog::CentredDialog(QWidget* parent, const DialogTemplate& dialogTemplate)
    : TemplateDialog(parent, dialogTemplate)
{
}

void CentredDialog::setUpOnFirstShow()
{
    TemplateDialog::setUpOnFirstShow();
    centre(frameGeometry().size());
}

void CentredDialog::showEvent(QShowEvent* event)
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
            centre(outer);
    });
}

void CentredDialog::centre(QSize outer)
{
    const QSize screen = screenSize();
    // Signed and truncating toward zero, so a dialog larger than the screen
    // overhangs both edges equally.
    move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
    centredOuter = outer;
    centredClient = size();
    centredPos = pos();
}
