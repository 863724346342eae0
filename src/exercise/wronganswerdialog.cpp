// SPDX-License-Identifier: GPL-3.0-or-later
#include "wronganswerdialog.h"

#include "platform/resourceimages.h"
#include "ui/iconbutton.h"

#include <QPainter>

WrongAnswerDialog::WrongAnswerDialog(QWidget* parent, int resourceId)
    : CentredDialog(parent, resourceId)
    , figure(resourceBitmap(997))
    , retryButton(new IconButton(this, IdOk, 7779))
    , solveButton(new IconButton(this, IdCancel, 7780))
{
}

void WrongAnswerDialog::paintCanvas(QPainter& dc)
{
    // The window's origin is its frame's top left corner; the canvas starts
    // at the client area.
    paintedFrameOffset = geometry().topLeft() - frameGeometry().topLeft();
    const QPoint at(10, (frameGeometry().height() - 64) / 2);
    dc.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    dc.drawImage(at - paintedFrameOffset, figure);
    solveButton->refresh();
    retryButton->refresh();
}

void WrongAnswerDialog::moveEvent(QMoveEvent* event)
{
    // The window manager may add its frame only after the first painting.
    if (geometry().topLeft() - frameGeometry().topLeft() != paintedFrameOffset)
        dialogCanvas().invalidate();
    CentredDialog::moveEvent(event);
}
