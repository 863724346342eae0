// SPDX-License-Identifier: GPL-3.0-or-later
#include "keywordsortmodel.h"

// Gives the proxy its sort order through a German collator that ignores case and reads digits as
// numbers.
KeywordSortModel::KeywordSortModel(QObject* parent)
    : QSortFilterProxyModel(parent)
    , collator(QLocale(QLocale::German, QLocale::Germany))
{
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
}

bool KeywordSortModel::before(const QString& left, const QString& right) const
{
    // "apfel" and "Apfel" compare as 0 here; the plain comparison then puts "Apfel" first.
    const int order = collator.compare(left, right);
    // Entries equal but for case keep a fixed order.
    return order != 0 ? order < 0 : left < right;
}

bool KeywordSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return before(left.data().toString(), right.data().toString());
}
