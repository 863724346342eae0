// SPDX-License-Identifier: GPL-3.0-or-later
#include "modalrun.h"
#include "platform/screen.h"
#include "settings/backgrounddialog.h"
#include "settings/settings.h"
#include "tempprofile.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Checks first how backgroundChoices() builds the picture list from the [Bilder] section, then how
// BackgroundDialog shows such a list and hands the choice back. The first part compares ini
// contents with the expected strings and needs no window. The second passes a PictureChoice
// through Run(), which notes what the dialog shows before the test's keys and clicks act on it.
// The dialog sorts its own list and changes the caller's PictureChoice on confirmation, so both
// the order and the index can differ afterwards.
struct Offer {
    const char* name;
    QByteArray ini;
    QStringList strings;
};
// Lets googletest name the failing case instead of dumping its bytes.
void PrintTo(const Offer& o, std::ostream* os)
{
    *os << o.name;
}

class BackgroundChoicesTest : public testing::TestWithParam<Offer> { };

TEST_P(BackgroundChoicesTest, ListTheFileThenTheBuiltInPicture)
{
    const Offer& o = GetParam();
    TempProfile profile;
    // An empty text stands for no file at all, not for an empty file.
    if (!o.ini.isEmpty()) {
        ASSERT_TRUE(profile.put(o.ini));
    }
    const PictureChoice choices = backgroundChoices(Settings());
    EXPECT_EQ(choices.strings, o.strings);
    // The first line is preselected. Without entries from the file that is the built-in picture.
    EXPECT_EQ(choices.selectedIndex, 0);
}

// The longest name that is kept; the case below stores 100 letters and loses 21 of them.
const QString Long79 = QString(79, u'b');

// The count decides how many lines come from the file: a counted entry without a key becomes an
// empty line, an uncounted one is ignored, and -3 acts like 0. The built-in picture follows in
// every case.
INSTANTIATE_TEST_SUITE_P(Files, BackgroundChoicesTest,
    testing::Values(Offer { "NoFile", {}, { "schueler.bmp" } },
        Offer { "TwoPictures", "[Bilder]\nAnzahl=2\nBild1=zoo.bmp\nBild2=auto.bmp\n",
            { "zoo.bmp", "auto.bmp", "schueler.bmp" } },
        Offer { "MissingEntryIsAnEmptyLine", "[Bilder]\nAnzahl=2\nBild1=zoo.bmp\n",
            { "zoo.bmp", "", "schueler.bmp" } },
        Offer { "EntriesPastTheCountAreLeftOut", "[Bilder]\nAnzahl=1\nBild1=a.bmp\nBild2=b.bmp\n",
            { "a.bmp", "schueler.bmp" } },
        Offer { "NegativeCount", "[Bilder]\nAnzahl=-3\nBild1=a.bmp\n", { "schueler.bmp" } },
        Offer { "LongNameCutTo79", "[Bilder]\nAnzahl=1\nBild1=" + QString(100, u'b').toLatin1() + "\n",
            { Long79, "schueler.bmp" } }),
    [](const auto& info) { return std::string(info.param.name); });

class BackgroundDialogTest : public testing::Test {
protected:
    // A fixed screen for the dialog's placement, given up again in TearDown() so that other tests
    // are not affected.
    void SetUp() override { setScreenSizeForTesting(QSize(1024, 768)); }
    void TearDown() override { setScreenSizeForTesting(std::nullopt); }

    static QStringList shown(const QListWidget& list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts.append(list.item(row)->text());
        return texts;
    }
    // Runs the dialog over `data`; `act` works on the focused list.
    int Run(PictureChoice& data, const std::function<void(BackgroundDialog&, QListWidget&)>& act)
    {
        // The dialog works on the caller's data, so the test can inspect it after Run() returns.
        BackgroundDialog dialog(nullptr, data, [this](int context) { helpAsked.append(context); });
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("control9003"));
        EXPECT_TRUE(list);
        // A function that returns int cannot use ASSERT_TRUE, so the missing list is reported
        // above and -1 keeps the pointer from being used.
        if (!list)
            return -1;
        return runModal(dialog, [&] {
            // Captured before act() runs, so these members describe the dialog as it opened.
            shownItems = shown(*list);
            selected = list->currentItem() ? list->currentItem()->text() : QStringLiteral("<none>");
            focused = dialog.focusWidget() == list;
            act(dialog, *list);
        });
    }

    QStringList shownItems;
    QString selected;
    bool focused = false;
    // Gathers the topics over all runs of a test, unlike the members above, which the next Run()
    // overwrites.
    QList<int> helpAsked;
};

TEST_F(BackgroundDialogTest, ShowsTheListSortedWithTheEntrySelectedWhereverItLands)
{
    // The capital Z shows that sorting ignores case: by character code "Zoo.bmp" would come first,
    // here it comes last. The selection must follow it from index 0 to row 2.
    PictureChoice data { { "Zoo.bmp", "auto.bmp", "schueler.bmp" }, 0 };
    EXPECT_EQ(Run(data, [](BackgroundDialog&, QListWidget& l) { QTest::keyClick(&l, Qt::Key_Return); }), 1);
    EXPECT_EQ(shownItems, (QStringList { "auto.bmp", "schueler.bmp", "Zoo.bmp" }));
    EXPECT_EQ(selected, QStringLiteral("Zoo.bmp"));
    EXPECT_TRUE(focused);
    // Confirming copies the list in its shown order and the selection back.
    EXPECT_EQ(data.strings, (QStringList { "auto.bmp", "schueler.bmp", "Zoo.bmp" }));
    // The index now refers to the sorted strings, so strings and index have to be copied back
    // together.
    EXPECT_EQ(data.selectedString(), QStringLiteral("Zoo.bmp"));
}

TEST_F(BackgroundDialogTest, ListShowsOnlyWholeLines)
{
    PictureChoice data { { "a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp", "g.bmp", "h.bmp", "i.bmp" },
        0 };
    int inside = 0, row = 0, templateHeight = 0, shownHeight = 0;
    BackgroundDialog dialog(nullptr, data, {});
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("control9003"));
    ASSERT_TRUE(list);
    // Read before the dialog is shown, while the list still has its height from the template.
    templateHeight = list->height();
    runModal(dialog, [&] {
        inside = list->viewport()->height();
        row = list->sizeHintForRow(0);
        shownHeight = list->height();
    });
    // Guards the modulo and the division below against a row height of 0.
    ASSERT_GT(row, 0);
    // The list is cut to whole lines, never grown past its template height.
    EXPECT_EQ(inside % row, 0) << inside << " px inside, lines of " << row << " px";
    EXPECT_GE(inside / row, 1);
    EXPECT_LE(shownHeight, templateHeight);
    // Less than one line may be lost, otherwise another whole line would have fitted.
    EXPECT_GT(shownHeight, templateHeight - row);
}

TEST_F(BackgroundDialogTest, KeysMoveTheSelectionAndInstallierenTakesIt)
{
    // Sorted, the lines are "", auto, schueler, zoo, and the selection starts on zoo. Up goes to
    // schueler, Home to the empty line, and typing "au" jumps to auto.
    const struct {
        const char* name;
        std::function<void(QListWidget&)> keys;
        QString chosen;
    } cases[] = {
        { "Up", [](QListWidget& l) { QTest::keyClick(&l, Qt::Key_Up); }, "schueler.bmp" },
        { "Home", [](QListWidget& l) { QTest::keyClick(&l, Qt::Key_Home); }, "" },
        { "TypedName", [](QListWidget& l) { QTest::keyClicks(&l, "au"); }, "auto.bmp" },
    };
    for (const auto& c : cases) {
        PictureChoice data { { "zoo.bmp", "", "auto.bmp", "schueler.bmp" }, 0 };
        Run(data, [&](BackgroundDialog& d, QListWidget& l) {
            c.keys(l);
            QTest::mouseClick(d.control(1), Qt::LeftButton);
        });
        EXPECT_EQ(shownItems, (QStringList { "", "auto.bmp", "schueler.bmp", "zoo.bmp" })) << c.name;
        EXPECT_EQ(data.selectedString(), c.chosen) << c.name;
        // An empty selectedString() also results when nothing is selected; the index shows that
        // the empty line was really chosen in the Home case.
        EXPECT_GE(data.selectedIndex, 0) << c.name;
    }
}

TEST_F(BackgroundDialogTest, CancelLeavesTheBufferAlone)
{
    for (const bool escape : { true, false }) {
        PictureChoice data { { "zoo.bmp", "auto.bmp", "schueler.bmp" }, 0 };
        const int result = Run(data, [&](BackgroundDialog& d, QListWidget& l) {
            // Moves the selection away from zoo.bmp first, so that a wrongly copied choice would
            // be noticed.
            QTest::keyClick(&l, Qt::Key_Up);
            if (escape)
                QTest::keyClick(&l, Qt::Key_Escape);
            else
                QTest::mouseClick(d.control(2), Qt::LeftButton);
        });
        EXPECT_EQ(result, 2);
        // Even the sorting must not reach the caller's strings.
        EXPECT_EQ(data.strings, (QStringList { "zoo.bmp", "auto.bmp", "schueler.bmp" }));
        EXPECT_EQ(data.selectedIndex, 0);
    }
}

TEST_F(BackgroundDialogTest, HelpAsksForTopic113AndKeepsTheDialogOpen)
{
    PictureChoice data { { "schueler.bmp" }, 0 };
    bool openAfterHelp = false;
    Run(data, [&](BackgroundDialog& d, QListWidget& l) {
        // Alt+H presses help while the list keeps the focus; the Return that follows ends the run.
        QTest::keyClick(&l, Qt::Key_H, Qt::AltModifier);
        openAfterHelp = d.isVisible();
        QTest::keyClick(&l, Qt::Key_Return);
    });
    EXPECT_EQ(helpAsked, QList<int> { 113 });
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(data.selectedString(), QStringLiteral("schueler.bmp"));
}

TEST_F(BackgroundDialogTest, WithoutASelectionNothingIsChosen)
{
    PictureChoice data { { "a.bmp", "schueler.bmp" }, 0 };
    EXPECT_EQ(Run(data,
                  [](BackgroundDialog& d, QListWidget& l) {
                      // clearSelection() leaves the current item in place, so the result of -1
                      // shows that the selection counts and not the current row. The dialog still
                      // closes with 1.
                      l.clearSelection();
                      QTest::keyClick(&l, Qt::Key_Return);
                      EXPECT_FALSE(d.isVisible());
                  }),
        1);
    EXPECT_EQ(data.selectedIndex, -1);
    EXPECT_EQ(data.selectedString(), QString());
}
}
