// SPDX-License-Identifier: GPL-3.0-or-later
// The joke files the build puts into the data folder: at least as many as
// the default joke count, each a full joke file with a joke in it.
#include "rewards/jokefile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(ShippedJokes, DefaultJokeCountFindsAFullJokeFileForEveryNumber)
{
    const QDir data(qEnvironmentVariable("ZUMO_DATA_DIR"));
    for (int n = 1; n <= 20; ++n) {
        const QString name = data.filePath(QString("witz%1.dat").arg(n));
        ASSERT_EQ(QFileInfo(name).size(), 454) << qPrintable(name);
        const JokeReadResult read = ReadJokeFile(name);
        ASSERT_EQ(read.status, JokeReadStatus::Read) << qPrintable(name);
        ASSERT_EQ(read.lines.size(), 9);
        EXPECT_FALSE(read.lines[0].isEmpty()) << qPrintable(name);
    }
}
