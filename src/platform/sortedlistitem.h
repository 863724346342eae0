// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An entry of a sorted list box. Such a list sorts alphabetically without
// regard to case, as a reader expects "Zoo.bmp" after "auto.bmp"; names that
// differ only in case keep a fixed order among themselves.
#include <QListWidgetItem>

class SortedListItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override
    {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};
