// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogending.h"
#include "modalrun.h"
#include "rewardfixture.h"
#include "rewards/praiselistdialog.h"
#include "settings/settings.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {
// Drives PraiseListDialog with simulated clicks and keys and compares its list, its message boxes
// and the [Lobe] section of zumo.ini. A test usually seeds the file with putPraise(), builds the
// dialog, acts on it inside the runModal() callback and reads the file back with count() and
// praise(). Edits stay in the dialog until OK, so the file is checked after the run, while the
// visible state during the run has to be captured inside the callback. List rows count from 0 and
// the stored keys from 1.
class PraiseListDialogTest : public RewardFixture {
protected:
    // Built before the test body writes the ini file, so the texts a dialog shows must be read
    // from the file after this object exists.
    Settings settings;

    void putPraise(int count, const QStringList& texts)
    {
        // The count is independent of the number of texts, which lets a test leave old entries
        // behind the counted ones. Keys from earlier calls are not removed.
        writeIni(Ini, QStringLiteral("Lobe"), QStringLiteral("Anzahl"), QString::number(count));
        for (int i = 0; i < texts.size(); ++i)
            writeIni(Ini, QStringLiteral("Lobe"), QStringLiteral("Lob%1").arg(i + 1), texts[i]);
    }
    static QString praise(int n)
    {
        // The key is asked for in lower case although it is written as "Lob", so the lookup has to
        // ignore case. The default tells an absent key from an entry stored as empty text.
        return IniFile::readText(
            QStringLiteral("Lobe"), QStringLiteral("lob%1").arg(n), QStringLiteral("<missing>"), 200, Ini);
    }
    // A result of -1 means that no count is stored, which differs from a stored 0.
    static int count() { return IniFile::readInt(QStringLiteral("Lobe"), QStringLiteral("Anzahl"), -1, Ini); }
    QByteArray iniBytes() const
    {
        QFile file(IniFile::pathFor(Ini));
        // The marker text keeps a missing file distinguishable from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    static QStringList listed(PraiseListDialog& dialog)
    {
        QStringList texts;
        auto* list = dialog.control<QListWidget>(101);
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    static void press(PraiseListDialog& dialog, int id)
    {
        // The ids pressed in these tests are 1 for OK, 104 to add, 105 to delete and 998 for help.
        QTest::mouseClick(dialog.control<QPushButton>(id), Qt::LeftButton);
    }
    static void select(PraiseListDialog& dialog, int row)
    {
        auto* list = dialog.control<QListWidget>(101);
        // Item views take mouse events on their viewport, and visualItemRect() is in viewport
        // coordinates. The row must exist and be scrolled into view, or the click misses it.
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static void add(PraiseListDialog& dialog, const QString& text)
    {
        // Types into whatever the field already holds, so it relies on the previous add having
        // emptied it. An empty text types nothing and just presses the button.
        QTest::keyClicks(dialog.control<QLineEdit>(103), text);
        press(dialog, 104);
    }

    static inline const QString Ini = QStringLiteral("zumo.ini");
};

TEST_F(PraiseListDialogTest, ListsOnlyCountedTextsAndRenumbersAfterDelete)
{
    // Five texts are stored but the count is 3, so "Alt 4" and "Alt 5" must not be listed.
    putPraise(3, { "Super!", "Toll!", "Prima!", "Alt 4", "Alt 5" });
    PraiseListDialog dialog(nullptr, settings);
    QStringList shown;
    const int result = runModal(dialog, [&] {
        shown = listed(dialog);
        // Row 1 is "Toll!". After its removal "Prima!" moves up from key 3 to key 2 and the count
        // drops to 2.
        select(dialog, 1);
        press(dialog, 105);
        press(dialog, 1);
    });
    EXPECT_EQ(result, TemplateDialog::IdOk);
    EXPECT_EQ(shown, QStringList({ "Super!", "Toll!", "Prima!" }));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(praise(1), "Super!");
    EXPECT_EQ(praise(2), "Prima!");
    EXPECT_EQ(praise(3), "Prima!") << "keys above the count stay as they were";
    EXPECT_EQ(praise(4), "Alt 4");
    EXPECT_EQ(praise(5), "Alt 5");
}

TEST_F(PraiseListDialogTest, AddAppendsInOrderSelectsAndEmptiesTheField)
{
    putPraise(1, { "Erstes" });
    PraiseListDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        add(dialog, "Klasse!");
        auto* list = dialog.control<QListWidget>(101);
        // "Erstes" holds row 0, so the first addition lands in row 1.
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_TRUE(list->item(1)->isSelected());
        EXPECT_TRUE(dialog.control<QLineEdit>(103)->text().isEmpty());
        add(dialog, QString()); // an empty field adds an empty entry
        add(dialog, "Aaa");
        EXPECT_EQ(listed(dialog), QStringList({ "Erstes", "Klasse!", "", "Aaa" })) << "never sorted";
        press(dialog, 1);
    });
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(praise(2), "Klasse!");
    EXPECT_EQ(praise(3), "") << "the empty entry is saved and counted";
    EXPECT_EQ(praise(4), "Aaa");
}

TEST_F(PraiseListDialogTest, AListThatCannotBeSavedIsToldAndKeptWhileTheProgramRuns)
{
    // A folder where the settings file should be: no write can replace it.
    ASSERT_TRUE(QDir().mkpath(IniFile::pathFor(Ini)));
    PraiseListDialog dialog(nullptr, settings);
    // The run still ends with OK although the save fails: the user gets one message, and the new
    // list lives on in the settings object.
    EXPECT_EQ(runModal(dialog,
                  [&] {
                      add(dialog, "Super!");
                      press(dialog, 1);
                  }),
        TemplateDialog::IdOk);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Die Einstellung kann nicht gespeichert werden."));
    EXPECT_EQ(settings.praiseTexts(), QStringList({ "Super!" }));
    EXPECT_EQ(settings.shownPraiseText(1), QStringLiteral("Super!")) << "what the next run praises with";
}

TEST_F(PraiseListDialogTest, AddAfterDeleteKeepsNumberingWithoutGaps)
{
    putPraise(3, { "Eins", "Zwei", "Drei" });
    PraiseListDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        // Deleting row 0 leaves Zwei, Drei; adding gives Zwei, Drei, Vier; deleting row 1 then
        // removes Drei. The two that remain are saved under keys 1 and 2.
        select(dialog, 0);
        press(dialog, 105);
        add(dialog, "Vier");
        select(dialog, 1);
        press(dialog, 105);
        press(dialog, 1);
    });
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(praise(1), "Zwei");
    EXPECT_EQ(praise(2), "Vier");
}

TEST_F(PraiseListDialogTest, DeleteWithoutSelectionChangesNothing)
{
    putPraise(2, { "Eins", "Zwei" });
    PraiseListDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        // A freshly opened dialog has no row selected, so this press finds nothing to delete.
        press(dialog, 105);
        EXPECT_EQ(listed(dialog), QStringList({ "Eins", "Zwei" }));
    });
}

TEST_F(PraiseListDialogTest, DeleteLeavesNoSelectionSoASecondPressRemovesNothing)
{
    // Covers the first, middle and last row, because a list widget can move its current item to a
    // different neighbour in each case. Without a cleared selection, the second press would remove
    // that neighbour.
    for (const int row : { 0, 1, 2 }) {
        putPraise(3, { "Eins", "Zwei", "Drei" });
        PraiseListDialog dialog(nullptr, settings);
        runModal(dialog, [&] {
            select(dialog, row);
            press(dialog, 105);
            EXPECT_TRUE(dialog.control<QListWidget>(101)->selectedItems().isEmpty()) << row;
            press(dialog, 105);
        });
        QStringList left = { "Eins", "Zwei", "Drei" };
        left.removeAt(row);
        // Nothing was saved, so the list is read from the dialog, which outlives its modal run.
        EXPECT_EQ(listed(dialog), left) << row;
    }
}

TEST_F(PraiseListDialogTest, StoredTextsAreCutTo48AndWrittenBackCut)
{
    const QString long60 = QString(60, QLatin1Char('x'));
    putPraise(2, { long60, "Gut" });
    PraiseListDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        // value(0) yields an empty string for an empty list, where operator[] would be out of
        // range.
        EXPECT_EQ(listed(dialog).value(0), long60.left(48));
        press(dialog, 1);
    });
    // Opening and confirming without an edit is enough to shorten the stored text from 60 to 48
    // characters.
    EXPECT_EQ(praise(1), long60.left(48));
}

TEST_F(PraiseListDialogTest, TypedTextIsLimitedTo34CharactersAndToTheFieldWidth)
{
    PraiseListDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        auto* edit = dialog.control<QLineEdit>(103);
        // Narrow letters reach the limit of 34 characters before the field is full, so 6 of the 40
        // are refused. The wide letters below run out of room first.
        QTest::keyClicks(edit, QString(40, QLatin1Char('i')));
        EXPECT_EQ(edit->text(), QString(34, QLatin1Char('i')));
        edit->clear();
        QTest::keyClicks(edit, QString(34, QLatin1Char('W')));
        EXPECT_LT(edit->text().size(), 34) << "wide letters stop where the field ends";
        // A lower bound, so that a field refusing nearly everything does not pass as limited by
        // width.
        EXPECT_GT(edit->text().size(), 10);
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width());
    });
}

TEST_F(PraiseListDialogTest, ACharacterTheSettingsFileCannotHoldIsRefusedAndNamed)
{
    PraiseListDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        auto* edit = dialog.control<QLineEdit>(103);
        // The event carries the character as text with Key_unknown, so letters without a key code
        // of their own can be typed too.
        const auto typeChar
            = [&](const QString& c) { QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, c, {}); };
        for (const char* c : { "Z", "o", "\u00EB", " ", "M", "\u00FC", "l", "l", "e", "r" })
            typeChar(c);
        EXPECT_EQ(edit->text(), QString::fromUtf8("Zoë Müller"));
        EXPECT_TRUE(boxes.empty()) << "Windows-1252 holds these";
        typeChar(QString::fromUtf8("ş"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(
            boxes[0].text, QString::fromUtf8("Das Zeichen „ş“ kann in einem Lob nicht gespeichert werden."));
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Eigene Lobe eingeben"));
        edit->clear();
        // One paste mixes storable characters with two that Windows-1252 lacks. The message names
        // both in order of appearance and uses the plural wording, unlike the single character
        // above.
        QApplication::clipboard()->setText(QString::fromUtf8("Prima gemacht, Łukasz ✓"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text,
            QString::fromUtf8("Die Zeichen „Ł“ und „✓“ können in einem Lob nicht gespeichert werden."));
        EXPECT_EQ(edit->text(), QString()) << "nothing of the paste is taken";
        // 40 characters exceed the limit of 34 but can all be stored, so the number of boxes must
        // stay at 2.
        QTest::keyClicks(edit, QString(40, QLatin1Char('i')));
        EXPECT_EQ(boxes.size(), 2u) << "a beep, not a message, for a text that is only too long";
        edit->clear();
        QTest::keyClicks(edit, "Super");
        press(dialog, 104);
        press(dialog, 1);
    });
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(praise(1), "Super");
}

TEST_F(PraiseListDialogTest, ALongListIsReadAndWrittenWhole)
{
    // The count says 3000 while key 3001 also exists, so the list must end before "alt" and the
    // added text must reuse that key.
    QByteArray ini("[Lobe]\r\nAnzahl=3000\r\n");
    for (int n = 1; n <= 3000; ++n)
        ini += "Lob" + QByteArray::number(n) + "=Lob Nummer " + QByteArray::number(n) + "\r\n";
    ini += "Lob3001=alt\r\n";
    QFile file(IniFile::pathFor(Ini));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini);
    // Closing flushes the buffered data, so the dialog reads the complete file.
    file.close();
    PraiseListDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        // Inside the lambda a failed ASSERT leaves just the lambda; the checks after runModal()
        // still run.
        ASSERT_EQ(listed(dialog).size(), 3000);
        EXPECT_EQ(listed(dialog).back(), "Lob Nummer 3000");
        add(dialog, "Neu");
        press(dialog, 1);
    });
    EXPECT_EQ(count(), 3001);
    EXPECT_EQ(praise(3001), "Neu") << "the old key past the list is overwritten in place";
    EXPECT_EQ(praise(1500), "Lob Nummer 1500");
    // A second line with the same key would mean that the entry was appended instead of replaced.
    EXPECT_EQ(iniBytes().count("Lob3001="), 1);
}

TEST_F(PraiseListDialogTest, EveryWayOutButOkWritesNothing)
{
    putPraise(2, { "Eins", "Zwei" });
    // Taken once for all three passes, which works because no pass may change the file.
    const QByteArray before = iniBytes();
    for (const Ending ending : { Ending::CancelButton, Ending::Escape, Ending::CloseBox }) {
        PraiseListDialog dialog(nullptr, settings);
        const int result = runModal(dialog, [&] {
            // Both an addition and a deletion are pending when the dialog is left, so any save
            // would show up in the bytes.
            add(dialog, "Neu");
            select(dialog, 0);
            press(dialog, 105);
            endDialog(dialog, dialog.control(101), ending);
            EXPECT_FALSE(dialog.isVisible()) << int(ending);
        });
        EXPECT_EQ(result, TemplateDialog::IdCancel) << int(ending);
        EXPECT_EQ(iniBytes(), before) << int(ending);
    }
}

// Which button is drawn as default, and that it is the only one.
std::vector<int> drawnDefaults(PraiseListDialog& dialog)
{
    std::vector<int> ids;
    // Ids are collected in this order. Comparing the result with a one-element vector therefore
    // fails for a wrong button, for a second default and for none.
    for (const int id : { 1, 2, 104, 105, 998 }) {
        if (dialog.control<QPushButton>(id)->isDefault())
            ids.push_back(id);
    }
    return ids;
}

TEST_F(PraiseListDialogTest, EnterPressesTheButtonDrawnAsDefault)
{
    enum class Focus { Field, List };
    // One Enter press: text is typed into the field first, then the focus may move to the list.
    // The typed text and the focus together decide what Enter does.
    struct Case {
        const char* name;
        Focus focus;
        QString typed;
        int drawnDefault;
        bool staysOpen;
        QStringList listedAfter; // the list after Enter: shown when open, saved when closed
    };
    const Case cases[] = {
        { "text in the field adds it", Focus::Field, "Klasse!", 104, true, { "Eins", "Klasse!" } },
        { "empty field is OK", Focus::Field, "", 1, false, { "Eins" } },
        { "list focused is OK", Focus::List, "", 1, false, { "Eins" } },
        { "OK adds the text left in the field", Focus::List, "Prima!", 1, false, { "Eins", "Prima!" } },
    };
    for (const Case& c : cases) {
        // Sets the count back to 1 in each pass, whatever an earlier pass saved with OK.
        putPraise(1, { "Eins" });
        PraiseListDialog dialog(nullptr, settings);
        bool open = false;
        QStringList shown;
        std::vector<int> drawn;
        const int result = runModal(dialog, [&] {
            // Focus changes and focusWidget() depend on the window being active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.control<QLineEdit>(103)->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), c.typed);
            if (c.focus == Focus::List)
                dialog.control<QListWidget>(101)->setFocus();
            // Read before Enter, since the key may add the text, empty the field and so change the
            // default.
            drawn = drawnDefaults(dialog);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            open = dialog.isVisible();
            shown = listed(dialog);
        });
        EXPECT_EQ(drawn, std::vector<int>({ c.drawnDefault })) << c.name;
        EXPECT_EQ(open, c.staysOpen) << c.name;
        if (c.staysOpen) {
            EXPECT_EQ(shown, c.listedAfter) << c.name;
            EXPECT_TRUE(dialog.control<QLineEdit>(103)->text().isEmpty()) << c.name;
            EXPECT_EQ(count(), 1) << c.name << ": nothing saved yet";
        } else {
            EXPECT_EQ(result, TemplateDialog::IdOk) << c.name;
            // Also keeps the index n - 1 below within listedAfter.
            ASSERT_EQ(count(), c.listedAfter.size()) << c.name;
            for (int n = 1; n <= count(); ++n)
                EXPECT_EQ(praise(n), c.listedAfter[n - 1]) << c.name;
        }
    }
}

TEST_F(PraiseListDialogTest, DefaultFollowsTheFieldAsTextIsTypedAndErased)
{
    PraiseListDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* edit = dialog.control<QLineEdit>(103);
        edit->setFocus();
        EXPECT_EQ(drawnDefaults(dialog), std::vector<int>({ 1 }));
        QTest::keyClicks(QApplication::focusWidget(), "Gut");
        EXPECT_EQ(drawnDefaults(dialog), std::vector<int>({ 104 }));
        // Three backspaces erase the three letters of "Gut", and the default goes back to OK.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(drawnDefaults(dialog), std::vector<int>({ 1 }));
        QTest::keyClicks(QApplication::focusWidget(), "Gut");
        dialog.control<QPushButton>(105)->setFocus();
        EXPECT_EQ(drawnDefaults(dialog), std::vector<int>({ 105 })) << "a focused button takes Enter";
    });
}

TEST_F(PraiseListDialogTest, HelpAsksForContext108)
{
    std::vector<int> asked;
    PraiseListDialog dialog(
        nullptr, settings, [&](int context) { asked.push_back(context); }, 1);
    runModal(dialog, [&] { press(dialog, 998); });
    EXPECT_EQ(asked, std::vector<int>({ 108 }));
    // Asking for help must not save, so the file is not even created.
    EXPECT_EQ(iniBytes(), QByteArray("<no file>"));
}
}
