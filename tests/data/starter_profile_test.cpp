// SPDX-License-Identifier: GPL-3.0-or-later
// The starter profile, read with the program's own profile reader: its picture
// lists name pictures the build makes, and its praise texts fit the praise
// line and come back with their umlauts.
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString dataPath(const QString& name)
{
    return QDir(qEnvironmentVariable("ZUMO_DATA_DIR")).filePath(name);
}

bool isBitmapFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "BM";
}

} // namespace

TEST(StarterProfile, PictureListsNameShippedBitmaps)
{
    struct List {
        const char* section;
        const char* keyFormat;
        int atLeast;
    };
    const QString ini = dataPath("zumo-starter.ini");
    for (const List& list : { List { "Bilder", "Bild%1", 6 }, List { "Memory", "memory%1", 4 } }) {
        const int count = IniFile::readInt(list.section, "Anzahl", 0, ini);
        EXPECT_GE(count, list.atLeast) << list.section;
        for (int n = 1; n <= count; ++n) {
            const QString name = IniFile::readText(list.section, QString(list.keyFormat).arg(n), "", 80, ini);
            ASSERT_FALSE(name.isEmpty()) << list.section << " " << n;
            EXPECT_TRUE(isBitmapFile(dataPath(name))) << qPrintable(name);
        }
    }
}

TEST(StarterProfile, JokeCountCoversTheShippedJokesAndNoMore)
{
    // Every shipped joke can be drawn, and the first joke the child types
    // gets a number of its own instead of replacing a shipped one.
    const int count = IniFile::readInt("Parameter", "Witze", 0, dataPath("zumo-starter.ini"));
    ASSERT_GE(count, 20);
    for (int n = 1; n <= count; ++n)
        EXPECT_TRUE(QFile::exists(dataPath(QString("witz%1.dat").arg(n)))) << n;
    EXPECT_FALSE(QFile::exists(dataPath(QString("witz%1.dat").arg(count + 1))));
}

TEST(StarterProfile, PraiseTextsFitAndKeepTheirUmlauts)
{
    const QString ini = dataPath("zumo-starter.ini");
    const int count = IniFile::readInt("Lobe", "Anzahl", 0, ini);
    ASSERT_GE(count, 5);
    QStringList texts;
    for (int n = 1; n <= count; ++n) {
        // The exercise dialog asks for "lob%d" and shows at most 39 characters;
        // the praise dialog takes at most 34 when typing.
        const QString text = IniFile::readText("Lobe", QString("lob%1").arg(n), "", 100, ini);
        EXPECT_FALSE(text.isEmpty()) << n;
        EXPECT_LE(text.size(), 34) << qPrintable(text);
        texts << text;
    }
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Großartig!")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Sehr gut, du Rechenkünstler!")));
}
