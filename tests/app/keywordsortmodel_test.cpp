// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the help's keyword index, without a window.
#include "app/helpviewer/keywordsortmodel.h"

#include <QStringListModel>
#include <gtest/gtest.h>

TEST(KeywordSortModel, NumbersByValueLettersAsInGerman)
{
    const KeywordSortModel order;
    const struct {
        const char* first;
        const char* second;
    } cases[] = {
        { "Die 2-er Reihe (Kleines 1x1)", "Die 10-er Reihe (Kleines 1x1)" },
        { "Die 20-er Reihe (Großes 1x1)", "Die 100-er Reihe (Spezial, 1X1)" },
        { "Die 100-er Reihe (Spezial, 1X1)", "Die 1000-er Reihe (Spezial, 1X1)" },
        { "Abbruch", "Ärger" }, // an umlaut sorts with its letter, not after Z
        { "Ärger", "Belohnungsart" }, { "beenden", "Bilder" }, // case does not decide
        { "Sound", "sound" }, // unless all else is equal, and then always the same way
    };
    for (const auto& c : cases) {
        const QString first = QString::fromUtf8(c.first), second = QString::fromUtf8(c.second);
        EXPECT_TRUE(order.before(first, second)) << c.first << " before " << c.second;
        EXPECT_FALSE(order.before(second, first)) << c.second << " not before " << c.first;
    }
    EXPECT_FALSE(order.before(QStringLiteral("Sound"), QStringLiteral("Sound")));
}

TEST(KeywordSortModel, ShowsTheEntriesOfItsSourceInOrderAndFollowsItsChanges)
{
    QStringListModel source({ QStringLiteral("Die 10-er Reihe"), QStringLiteral("Die 2-er Reihe"),
        QStringLiteral("Uhr"), QStringLiteral("Ärger") });
    KeywordSortModel order;
    order.setSourceModel(&source);
    order.sort(0);
    const auto shown = [&] {
        QStringList entries;
        for (int row = 0; row < order.rowCount(); ++row)
            entries << order.index(row, 0).data().toString();
        return entries;
    };
    EXPECT_EQ(shown(), (QStringList { "Ärger", "Die 2-er Reihe", "Die 10-er Reihe", "Uhr" }));
    // The help engine's model replaces its list when it is filtered.
    source.setStringList({ QStringLiteral("Die 12-er Reihe"), QStringLiteral("Die 3-er Reihe") });
    EXPECT_EQ(shown(), (QStringList { "Die 3-er Reihe", "Die 12-er Reihe" }));
}
