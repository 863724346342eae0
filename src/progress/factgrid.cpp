// SPDX-License-Identifier: GPL-3.0-or-later
#include "factgrid.h"

#include "factgridaccessible.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

QColor stateColour(FactState state)
{
    switch (state) {
    case FactState::Sure:
        return QColor(0x2e, 0x9e, 0x3c);
    case FactState::AlmostSure:
        return QColor(0xa8, 0xe0, 0x8c);
    case FactState::Practise:
        return QColor(0xf5, 0x9a, 0x23);
    case FactState::New:
        break;
    }
    return QColor(0xc8, 0xc8, 0xc8);
}

FactGrid::FactGrid(Operation kind, QWidget* parent)
    : QWidget(parent)
    , gridKind(kind)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setFixedSize(sizeHint());
    FactGridAccessible::install();
}

void FactGrid::setMap(const MasteryMap* map, const QDate& today)
{
    shownMap = map;
    shownDay = today;
    update();
}

QSize FactGrid::sizeHint() const
{
    return QSize(HeaderSize + numbers() * CellSize + 1, HeaderSize + 10 * CellSize + 1);
}

QRect FactGrid::cellRect(int row, int number) const
{
    return QRect(HeaderSize + (number - 1) * CellSize, HeaderSize + (row - 1) * CellSize, CellSize, CellSize);
}

QString FactGrid::cellDescription(int row, int number) const
{
    FactSummary summary;
    if (shownMap)
        summary = shownMap->fact({ gridKind, row, number });
    else
        summary.fact = { gridKind, row, number };
    return factStateText(summary.state) + QStringLiteral(". ") + historyText(summary, shownDay);
}

bool FactGrid::cellAt(const QPoint& point, int& row, int& number) const
{
    if (point.x() < HeaderSize || point.y() < HeaderSize)
        return false;
    number = (point.x() - HeaderSize) / CellSize + 1;
    row = (point.y() - HeaderSize) / CellSize + 1;
    return number >= 1 && number <= numbers() && row >= 1 && row <= 10;
}

void FactGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int number = 1; number <= numbers(); ++number)
        painter.drawText(QRect(HeaderSize + (number - 1) * CellSize, 0, CellSize, HeaderSize),
            Qt::AlignCenter, QString::number(number));
    for (int row = 1; row <= 10; ++row)
        painter.drawText(QRect(0, HeaderSize + (row - 1) * CellSize, HeaderSize, CellSize), Qt::AlignCenter,
            QString::number(row));
    for (int row = 1; row <= 10; ++row) {
        for (int number = 1; number <= numbers(); ++number) {
            const Fact fact { gridKind, row, number };
            const FactState state = shownMap ? shownMap->fact(fact).state : FactState::New;
            const QRect cell = cellRect(row, number);
            painter.fillRect(cell, stateColour(state));
            painter.setPen(QColor(0xff, 0xff, 0xff));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(state == FactState::Sure ? QColor(0xff, 0xff, 0xff) : QColor(0x20, 0x20, 0x20));
            painter.drawText(cell, Qt::AlignCenter, QString::number(row * number));
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(cellRect(currentRow, currentNumber).adjusted(1, 1, -2, -2));
    }
}

void FactGrid::pick(int row, int number)
{
    currentRow = row;
    currentNumber = number;
    update();
    announceCurrentCell();
    emit factPicked(currentFact());
}

void FactGrid::announceCurrentCell()
{
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(FactGridAccessible::indexOf(this, currentRow, currentNumber));
    QAccessible::updateAccessibility(&event);
}

void FactGrid::mouseMoveEvent(QMouseEvent* event)
{
    int row = 0, number = 0;
    if (cellAt(event->position().toPoint(), row, number) && (row != currentRow || number != currentNumber))
        pick(row, number);
}

void FactGrid::mousePressEvent(QMouseEvent* event)
{
    int row = 0, number = 0;
    if (cellAt(event->position().toPoint(), row, number)) {
        setFocus(Qt::MouseFocusReason);
        pick(row, number);
    }
}

void FactGrid::keyPressEvent(QKeyEvent* event)
{
    int row = currentRow, number = currentNumber;
    switch (event->key()) {
    case Qt::Key_Left:
        number = std::max(1, number - 1);
        break;
    case Qt::Key_Right:
        number = std::min(numbers(), number + 1);
        break;
    case Qt::Key_Up:
        row = std::max(1, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(10, row + 1);
        break;
    case Qt::Key_Home:
        number = 1;
        break;
    case Qt::Key_End:
        number = numbers();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    pick(row, number);
}

void FactGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    announceCurrentCell();
    emit factPicked(currentFact());
}

void FactGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool FactGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int row = 0, number = 0;
        if (shownMap && cellAt(help->pos(), row, number))
            QToolTip::showText(
                help->globalPos(), historyText(shownMap->fact({ gridKind, row, number }), shownDay), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
