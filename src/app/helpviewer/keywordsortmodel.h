// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order of the help's keyword index: by letters as a German reader
// expects, numbers by their value, so "Die 2-er Reihe" comes before
// "Die 10-er Reihe". The help engine's own index model sorts by characters;
// this proxy over it shows the entries in our order.
#include <QCollator>
#include <QSortFilterProxyModel>

class KeywordSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit KeywordSortModel(QObject* parent = nullptr);

    // Whether entry `left` comes before entry `right`.
    bool before(const QString& left, const QString& right) const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QCollator collator;
};
