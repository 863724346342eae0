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
        const JokeReadResult read = readJokeFile(name);
        ASSERT_EQ(read.status, JokeReadStatus::Read) << qPrintable(name);
        ASSERT_EQ(read.lines.size(), 9);
        EXPECT_FALSE(read.lines[0].isEmpty()) << qPrintable(name);
    }
}

// Speech in the jokes is marked the German way, »…«, the one pair of German
// quotation marks a joke file's code page holds; every opened quote closes
// within its joke, also when it runs over several lines.
TEST(ShippedJokes, SpeechIsInGermanQuotationMarksThatPairUp)
{
    const QDir data(qEnvironmentVariable("ZUMO_DATA_DIR"));
    const QStringList names = data.entryList({ QStringLiteral("witz*.dat") }, QDir::Files);
    ASSERT_GE(names.size(), 20);
    int quoted = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        const JokeReadResult read = readJokeFile(data.filePath(name));
        ASSERT_EQ(read.status, JokeReadStatus::Read);
        const QString joke = read.lines.join(QLatin1Char('\n'));
        EXPECT_FALSE(joke.contains(QLatin1Char('"'))) << "straight quotation marks";
        bool open = false;
        for (const QChar c : joke) {
            if (c == QChar(0x00BB)) {
                EXPECT_FALSE(open) << "» inside a quote";
                open = true;
                ++quoted;
            } else if (c == QChar(0x00AB)) {
                EXPECT_TRUE(open) << "« without »";
                open = false;
            }
        }
        EXPECT_FALSE(open) << "» never closed";
    }
    EXPECT_GT(quoted, 0) << "no joke has speech in it";
}
