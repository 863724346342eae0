// SPDX-License-Identifier: GPL-3.0-or-later
#include "factgrid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

// Relative luminances 0.014 (sure), 0.078 (due), 0.21, 0.47 and 1 (new): each
// about twice as light as the one before (contrast 2:1), the number and mark
// at 5:1 or more on each.
QColor stateColour(FactState state)
{
    switch (state) {
    case FactState::Sure:
        return QColor(0x00, 0x26, 0x0a);
    case FactState::Due:
        return QColor(0x2d, 0x44, 0xb0);
    case FactState::AlmostSure:
        return QColor(0x3e, 0x90, 0x47);
    case FactState::Practise:
        return QColor(0xf5, 0xa6, 0x23);
    case FactState::New:
        break;
    }
    return QColor(0xff, 0xff, 0xff);
}

QColor stateTextColour(FactState state)
{
    return state == FactState::Sure || state == FactState::Due ? QColor(0xff, 0xff, 0xff)
                                                               : QColor(0x00, 0x00, 0x00);
}

QString stateMark(FactState state)
{
    switch (state) {
    case FactState::Sure:
        return QStringLiteral("\u2713");
    case FactState::Due:
        return QStringLiteral("\u21bb");
    case FactState::AlmostSure:
        return QStringLiteral("+");
    case FactState::Practise:
        return QStringLiteral("!");
    case FactState::New:
        break;
    }
    return QStringLiteral("\u25cb");
}

void paintFactCell(
    QPainter& painter, const QRectF& cell, FactState state, const QString& number, const QFont& font)
{
    painter.save();
    painter.fillRect(cell, stateColour(state));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setPen(stateTextColour(state));
    painter.setFont(font);
    painter.drawText(cell.adjusted(0, cell.height() / 8, 0, 0), Qt::AlignCenter, number);
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.75);
    painter.setFont(small);
    const qreal inset = cell.width() / 12;
    painter.drawText(cell.adjusted(inset, 0, -inset, 0), Qt::AlignRight | Qt::AlignTop, stateMark(state));
    painter.restore();
}

namespace {
// The grid writes its numbers a little smaller than the dialog's text.
QFont smallFont(const QFont& font)
{
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    return small;
}

// A cell: filled with its state's colour inside a white frame, the number
// centred, the current cell of a grid with the keyboard outlined.
class FactCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.data(FactStateModel::StateRole).isValid())
            return; // beyond the row's last number
        const auto state = FactState(index.data(FactStateModel::StateRole).toInt());
        const QRect cell = option.rect;
        painter->save();
        paintFactCell(*painter, cell, state, index.data().toString(), smallFont(option.font));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
            painter->drawRect(cell.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }
};

// The row and number headings: plain numbers on the window's background.
class NumberHeader : public QHeaderView {
public:
    NumberHeader(Qt::Orientation orientation, QWidget* parent)
        : QHeaderView(orientation, parent)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(FactGrid::CellSize);
        setDefaultSectionSize(FactGrid::CellSize);
        if (orientation == Qt::Horizontal)
            setFixedHeight(FactGrid::HeaderSize);
        else
            setFixedWidth(FactGrid::HeaderSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
        painter.setFont(smallFont(font()));
        painter.setPen(palette().color(QPalette::WindowText));
        for (int section = 0; section < count(); ++section) {
            const int start = sectionViewportPosition(section);
            const QRect place = orientation() == Qt::Horizontal
                ? QRect(start, 0, sectionSize(section), viewport()->height())
                : QRect(0, start, viewport()->width(), sectionSize(section));
            painter.drawText(place, Qt::AlignCenter, model()->headerData(section, orientation()).toString());
        }
    }
};
}

FactGrid::FactGrid(Operation operation, QWidget* parent)
    : QTableView(parent)
    , facts(new FactStateModel(operation, this))
{
    setUp();
    setAccessibleName(
        operation == Operation::Division ? QStringLiteral("Teilen") : QStringLiteral("Einmaleins"));
}

FactGrid::FactGrid(QWidget* parent)
    : QTableView(parent)
    , facts(new FactStateModel(this))
{
    setUp();
    setAccessibleName(QStringLiteral("Weitere Reihen"));
}

void FactGrid::setUp()
{
    setHorizontalHeader(new NumberHeader(Qt::Horizontal, this));
    setVerticalHeader(new NumberHeader(Qt::Vertical, this));
    setModel(facts);
    setItemDelegate(new FactCellDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setMouseTracking(true);
    // The whole grid, the empty corner too, stands on the window's colour,
    // on screen and in the printout.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Window);
    selectionModel()->select(facts->index(0, 0), QItemSelectionModel::ClearAndSelect);
    setFixedSize(sizeHint());
}

void FactGrid::setMap(const MasteryMap& map, const QDate& today)
{
    facts->setMap(map, today);
    if (facts->holdsOtherRows()) {
        // Headed by the widest row name, as tall as the rows.
        int widest = HeaderSize;
        for (int row = 0; row < facts->rowCount(); ++row)
            widest = std::max(widest,
                QFontMetrics(smallFont(font()))
                        .horizontalAdvance(facts->headerData(row, Qt::Vertical).toString())
                    + 8);
        verticalHeader()->setFixedWidth(widest);
        selectionModel()->select(facts->index(0, 0), QItemSelectionModel::ClearAndSelect);
        setFixedSize(sizeHint());
    }
}

QSize FactGrid::sizeHint() const
{
    return QSize(
        verticalHeader()->width() + numbers() * CellSize + 1, HeaderSize + facts->rowCount() * CellSize + 1);
}

QRect FactGrid::cellRect(int row, int number) const
{
    return visualRect(facts->index(row - 1, number - 1)).translated(viewport()->pos());
}

QModelIndex FactGrid::pickedIndex() const
{
    return selectionModel()->selectedIndexes().value(0, facts->index(0, 0));
}

Fact FactGrid::pickedFact() const
{
    return facts->fact(pickedIndex());
}

void FactGrid::pick(const QModelIndex& index)
{
    if (hasFocus())
        setCurrentIndex(index);
    else
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    emit factPicked(pickedFact());
}

void FactGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The corner above the row headings stays empty, as the page around it.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->hide();
}

void FactGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (facts->holdsFact(index) && index != pickedIndex())
        pick(index);
}

void FactGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (facts->holdsFact(index)) {
        setFocus(Qt::MouseFocusReason);
        pick(index);
    }
}

std::optional<QAbstractItemView::CursorAction> FactGrid::cursorAction(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return QAbstractItemView::MoveLeft;
    case Qt::Key_Right:
        return QAbstractItemView::MoveRight;
    case Qt::Key_Up:
        return QAbstractItemView::MoveUp;
    case Qt::Key_Down:
        return QAbstractItemView::MoveDown;
    case Qt::Key_Home:
        return QAbstractItemView::MoveHome;
    case Qt::Key_End:
        return QAbstractItemView::MoveEnd;
    default:
        return std::nullopt;
    }
}

void FactGrid::keyPressEvent(QKeyEvent* event)
{
    // Only the arrows, Home and End move; the modifiers are not looked at,
    // and every other key goes on to the dialog.
    if (const auto action = cursorAction(event->key()))
        pick(moveCursor(*action, Qt::NoModifier));
    else
        QWidget::keyPressEvent(event);
}

void FactGrid::focusInEvent(QFocusEvent* event)
{
    // The keyboard starts at the picked cell; Qt tells assistive tools.
    selectionModel()->setCurrentIndex(pickedIndex(), QItemSelectionModel::NoUpdate);
    QTableView::focusInEvent(event);
    emit factPicked(pickedFact());
    // Qt tells of the grid's focus after the cell's, and screen readers
    // speak the last they hear of: the cell is told again, after the grid.
    QTimer::singleShot(0, this, [this] { tellCurrentCell(); });
}

void FactGrid::tellCurrentCell()
{
    if (!QAccessible::isActive() || !hasFocus() || !currentIndex().isValid())
        return;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* cells = grid ? grid->tableInterface() : nullptr;
    QAccessibleInterface* cell
        = cells ? cells->cellAt(currentIndex().row(), currentIndex().column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(grid->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

void FactGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // Without the keyboard no cell is current, so none is focused for
    // assistive tools; the picked cell stays selected.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}
