// SPDX-License-Identifier: GPL-3.0-or-later
#include "namelistrows.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace {
class AccentRoomDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The text is centred in its row: what the accents reach above the
        // ascent, and a line of air between them and the row above, is added
        // above and below.
        const QFontMetrics metrics(option.font);
        const int above = -metrics.tightBoundingRect(QStringLiteral("ÄÖÜÅÉ")).top() - metrics.ascent();
        if (above > 0)
            size.rheight() += 2 * (above + 1);
        return size;
    }
};
}

void giveRowsRoomForAccents(QAbstractItemView* view)
{
    view->setItemDelegate(new AccentRoomDelegate(view));
}
