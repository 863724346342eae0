// SPDX-License-Identifier: GPL-3.0-or-later
#include "factgrid.h"

#include "factgridaccessible.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

QColor StateColour(FactState state)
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

FactGrid::FactGrid(Arithmetic kind, QWidget* parent)
    : QWidget(parent)
    , GridKind(kind)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setFixedSize(sizeHint());
    FactGridAccessible::Install();
}

void FactGrid::SetMap(const MasteryMap* map, const QDate& today)
{
    Map = map;
    Today = today;
    update();
}

QSize FactGrid::sizeHint() const
{
    return QSize(HeaderSize + Numbers() * CellSize + 1, HeaderSize + 10 * CellSize + 1);
}

QRect FactGrid::CellRect(int row, int number) const
{
    return QRect(HeaderSize + (number - 1) * CellSize, HeaderSize + (row - 1) * CellSize, CellSize, CellSize);
}

QString FactGrid::CellDescription(int row, int number) const
{
    FactSummary summary;
    if (Map)
        summary = Map->Fact({ GridKind, row, number });
    else
        summary.Fact = { GridKind, row, number };
    return FactStateText(summary.State) + QStringLiteral(". ") + HistoryText(summary, Today);
}

bool FactGrid::CellAt(const QPoint& point, int& row, int& number) const
{
    if (point.x() < HeaderSize || point.y() < HeaderSize)
        return false;
    number = (point.x() - HeaderSize) / CellSize + 1;
    row = (point.y() - HeaderSize) / CellSize + 1;
    return number >= 1 && number <= Numbers() && row >= 1 && row <= 10;
}

void FactGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int number = 1; number <= Numbers(); ++number)
        painter.drawText(QRect(HeaderSize + (number - 1) * CellSize, 0, CellSize, HeaderSize),
            Qt::AlignCenter, QString::number(number));
    for (int row = 1; row <= 10; ++row)
        painter.drawText(QRect(0, HeaderSize + (row - 1) * CellSize, HeaderSize, CellSize), Qt::AlignCenter,
            QString::number(row));
    for (int row = 1; row <= 10; ++row) {
        for (int number = 1; number <= Numbers(); ++number) {
            const FactKey fact { GridKind, row, number };
            const FactState state = Map ? Map->Fact(fact).State : FactState::New;
            const QRect cell = CellRect(row, number);
            painter.fillRect(cell, StateColour(state));
            painter.setPen(QColor(0xff, 0xff, 0xff));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(state == FactState::Sure ? QColor(0xff, 0xff, 0xff) : QColor(0x20, 0x20, 0x20));
            painter.drawText(cell, Qt::AlignCenter, QString::number(row * number));
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(CellRect(CurrentRow, CurrentNumber).adjusted(1, 1, -2, -2));
    }
}

void FactGrid::Pick(int row, int number)
{
    CurrentRow = row;
    CurrentNumber = number;
    update();
    AnnounceCurrentCell();
    emit FactPicked(CurrentFact());
}

void FactGrid::AnnounceCurrentCell()
{
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(FactGridAccessible::IndexOf(this, CurrentRow, CurrentNumber));
    QAccessible::updateAccessibility(&event);
}

void FactGrid::mouseMoveEvent(QMouseEvent* event)
{
    int row = 0, number = 0;
    if (CellAt(event->position().toPoint(), row, number) && (row != CurrentRow || number != CurrentNumber))
        Pick(row, number);
}

void FactGrid::mousePressEvent(QMouseEvent* event)
{
    int row = 0, number = 0;
    if (CellAt(event->position().toPoint(), row, number)) {
        setFocus(Qt::MouseFocusReason);
        Pick(row, number);
    }
}

void FactGrid::keyPressEvent(QKeyEvent* event)
{
    int row = CurrentRow, number = CurrentNumber;
    switch (event->key()) {
    case Qt::Key_Left:
        number = std::max(1, number - 1);
        break;
    case Qt::Key_Right:
        number = std::min(Numbers(), number + 1);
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
        number = Numbers();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    Pick(row, number);
}

void FactGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    AnnounceCurrentCell();
    emit FactPicked(CurrentFact());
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
        if (Map && CellAt(help->pos(), row, number))
            QToolTip::showText(
                help->globalPos(), HistoryText(Map->Fact({ GridKind, row, number }), Today), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
