// SPDX-License-Identifier: GPL-3.0-or-later
// The help collection the build makes: every context number the program asks
// for opens a topic, also from a copy of the data folder elsewhere (as after
// installing), opened read-only; and the manual beside it.
#include <QDir>
#include <QFile>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every command of the main menu, the dialogs' help buttons (6, 107, 108,
// 113), the catalogue (3000), and the index and help-on-help pages.
QStringList contextIds()
{
    // The ids are strings because the help engine looks topics up by string, which lets "index"
    // and "helponhelp" stand beside the numbers.
    QStringList ids = { "114", "115", "24310", "6", "7", "9006", "116", "113", "117", "107", "108", "2", "1",
        "2001", "2002", "3000", "3", "2009", "5001", "5002", "5003", "index", "helponhelp" };
    // Both ends count, so the loop adds 38 ids to the 23 above, 61 in all.
    for (int command = 1010; command <= 1047; ++command)
        ids << QString::number(command);
    return ids;
}

class HelpCollection : public testing::Test {
protected:
    // Each test gets its own copy. A failed ASSERT here leaves the engine null, and GoogleTest
    // then skips the test body.
    void SetUp() override
    {
        const QDir data(qEnvironmentVariable("ZUMO_DATA_DIR"));
        for (const char* name : { "zumo.qhc", "zumo.qch" })
            ASSERT_TRUE(QFile::copy(data.filePath(name), dir.filePath(name))) << name;
        engine = std::make_unique<QHelpEngineCore>(dir.filePath("zumo.qhc"));
        // This must come before setupData(), which opens the collection.
        engine->setReadOnly(true);
        ASSERT_TRUE(engine->setupData()) << qPrintable(engine->error());
    }

    // Declared before the engine so that it is destroyed after it: the engine lets go of its files
    // before the folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<QHelpEngineCore> engine;
};

} // namespace

TEST_F(HelpCollection, FindsItsHelpFileNextToTheCollection)
{
    const QStringList docs = engine->registeredDocumentations();
    ASSERT_EQ(docs.size(), 1);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(engine->documentationFileName(docs[0])).canonicalFilePath(),
        QFileInfo(dir.filePath("zumo.qch")).canonicalFilePath());
}

TEST_F(HelpCollection, EveryContextNumberOpensOneTopicWithContent)
{
    for (const QString& id : contextIds()) {
        const QList<QHelpLink> links = engine->documentsForIdentifier(id);
        // Exactly one link: none would mean a missing topic, two an ambiguous one.
        ASSERT_EQ(links.size(), 1) << "context " << qPrintable(id);
        const QUrl url = links[0].url;
        const QString page = QString::fromUtf8(engine->fileData(url));
        EXPECT_TRUE(page.contains("<h1>")) << qPrintable(url.toString());
        // A link into the middle of a page also needs its anchor there.
        if (url.hasFragment()) {
            EXPECT_TRUE(page.contains(QString("id=\"%1\"").arg(url.fragment())))
                << qPrintable(url.toString());
        }
    }
}

TEST_F(HelpCollection, RowTopicsShowTheirRow)
{
    struct Case {
        const char* id;
        const char* line;
    };
    const Case cases[] = {
        { "1016", "10 x 7 = 70" },
        { "1029", "10 x 20 = 200" },
        { "1036", "70 : 7 = 10" },
        { "1043", "10 x 1000 = 10000" },
        { "1045", "1000 : 100 = 10" },
    };
    for (const Case& c : cases) {
        // value(0) gives an empty link when the id is unknown; the page is then empty too and the
        // ASSERT below stops the test.
        const QUrl url = engine->documentsForIdentifier(c.id).value(0).url;
        const QString page = QString::fromUtf8(engine->fileData(url));
        const qsizetype section = page.indexOf(QString("id=\"%1\"").arg(url.fragment()));
        ASSERT_GE(section, 0) << c.id;
        // The section ends at the next heading. Without this bound a line of a later row would
        // pass. With the section at 500 and the next heading at 800, 300 characters are searched;
        // in the last section, -1 takes the rest.
        const qsizetype next = page.indexOf("<h2", section + 1);
        EXPECT_TRUE(page.mid(section, next < 0 ? -1 : next - section).contains(c.line)) << c.id;
    }
}

// The manual's introduction says what each of its numbered sections is for:
// every number from 1 to the last section is named there, alone or in a
// range ("die Abschnitte 1 bis 5").
TEST(Manual, TheIntroductionNamesEverySection)
{
    QFile file(QDir(qEnvironmentVariable("ZUMO_DATA_DIR")).filePath("handbuch.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    QSet<int> sections;
    QRegularExpressionMatchIterator heading = QRegularExpression("<h2[^>]*>(\\d+)\\.").globalMatch(page);
    while (heading.hasNext())
        sections.insert(heading.next().captured(1).toInt());
    // Also guards the max_element() below, whose result may not be dereferenced for an empty set.
    ASSERT_FALSE(sections.isEmpty());

    const qsizetype start = page.indexOf("</h1>");
    const qsizetype end = page.indexOf("<nav>");
    ASSERT_TRUE(start >= 0 && end > start);
    const QString introduction = page.mid(start, end - start);
    QSet<int> named;
    // "Abschnitte 1 bis 5" captures 1, "bis" and 5; "Abschnitt 6" captures only the 6, so first
    // and last are the same.
    QRegularExpressionMatchIterator mention
        = QRegularExpression("Abschnitte? (\\d+)(?: (bis|und) (\\d+))?").globalMatch(introduction);
    while (mention.hasNext()) {
        const QRegularExpressionMatch m = mention.next();
        const int first = m.captured(1).toInt();
        const int last = m.captured(3).isEmpty() ? first : m.captured(3).toInt();
        for (int n = first; n <= last; ++n) {
            // "bis" names the whole range, "und" only its two ends: "Abschnitte 6 und 8" does not
            // name 7.
            if (m.captured(2) != "und" || n == first || n == last)
                named.insert(n);
        }
    }
    // Counts up to the highest heading number, so a number skipped among the headings must be
    // named as well.
    for (int n = 1; n <= *std::max_element(sections.cbegin(), sections.cend()); ++n)
        EXPECT_TRUE(named.contains(n)) << "section " << n << " is not named in the introduction";
}
