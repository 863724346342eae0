// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardcell.h"

#include <QKeyEvent>
#include <QPainter>

CardCell::CardCell(QWidget* parent, int cell)
    : QAbstractButton(parent)
    , cellIndex(cell)
{
    setObjectName(QStringLiteral("card%1").arg(cell));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void CardCell::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    // Red like the label of a focused button, with a white line inside it so
    // the frame shows on a red part of the picture too.
    QPainter painter(this);
    const QRect outer = rect();
    for (int i = 0; i < FrameWidth; ++i) {
        painter.setPen(QColor(i + 1 == FrameWidth ? FrameInnerColour : FrameColour));
        painter.drawRect(outer.adjusted(i, i, -i - 1, -i - 1));
    }
}

void CardCell::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        emit stepRequested(-1, 0);
        break;
    case Qt::Key_Right:
        emit stepRequested(1, 0);
        break;
    case Qt::Key_Up:
        emit stepRequested(0, -1);
        break;
    case Qt::Key_Down:
        emit stepRequested(0, 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // At the press, as a mouse click turns the card at the press.
        if (!event->isAutoRepeat())
            click();
        break;
    default:
        // Escape and the rest go to the dialog.
        event->ignore();
        return;
    }
    event->accept();
}

void CardCell::keyReleaseEvent(QKeyEvent* event)
{
    // The card was turned at the press already.
    if (event->key() == Qt::Key_Space)
        event->accept();
    else
        QAbstractButton::keyReleaseEvent(event);
}
