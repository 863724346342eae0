// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogending.h"
#include "modalrun.h"
#include "rewardfixture.h"
#include "rewards/editjoke.h"
#include "rewards/jokefile.h"
#include "rewards/jokeinput.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTest>

namespace {
// QTest::keyClicks knows ASCII only; umlauts are sent as key events with their text.
void typeText(QWidget* widget, const QString& text)
{
    // Qt's key codes for Latin-1 letters equal the code point of the capital, so ü (U+00FC) is
    // sent as key 0xDC, the code of Ü. The editor takes the character itself from the event's
    // text, which keeps it lower case.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), {});
    }
}

// Drives a JokeInput dialog by key strokes and then looks at the bytes it left in the work folder.
// Each call of save builds a new dialog, so typed text does not carry over between calls, but
// files do within one test.
class JokeInputTest : public RewardFixture {
protected:
    // Types the lines into the editor, Enter between them.
    static void type(JokeInput& dialog, const QStringList& lines)
    {
        EditJoke* editor = dialog.GetEditor();
        for (int i = 0; i < lines.size(); ++i) {
            // Enter goes between lines and not after the last, so no extra empty row is shown or
            // saved.
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return);
            typeText(editor, lines[i]);
        }
    }
    // Types the lines, then saves with Alt+S; the dialog's result.
    int save(int number, const QStringList& lines, QStringList* shown = nullptr)
    {
        JokeInput dialog(nullptr, number);
        // The lambda runs while the dialog is open, and RunModal returns the dialog's result once
        // it has ended.
        return RunModal(dialog, [&] {
            type(dialog, lines);
            // The rows are read before Alt+S, while the dialog is still open with the text in it.
            if (shown)
                *shown = dialog.GetEditor()->DisplayedLines();
            QTest::keyClick(dialog.GetEditor(), Qt::Key_S, Qt::AltModifier);
        });
    }
    QByteArray fileBytes(const QString& name) const
    {
        QFile file(QDir(work.path()).filePath(name));
        // A file that cannot be opened yields a marker text instead of an empty array, so a failed
        // comparison tells it apart from an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    static QByteArray record(const QByteArray& file, int k)
    {
        // Past the end of a short file mid returns fewer bytes or none, so a truncated file fails
        // the comparison instead of reading out of range.
        return file.mid(JokeHeaderSize + JokeRecordSize * k, JokeRecordSize);
    }
    static QByteArray padded(const QByteArray& text)
    {
        return text + QByteArray(JokeRecordSize - text.size(), '\0');
    }
};

TEST_F(JokeInputTest, ThreeShortLinesMakeA454ByteFileInCodePage850)
{
    const QStringList lines = { "Was ist grün?", "Ein Frosch", "im Schnee, Tschüß!" };
    EXPECT_EQ(save(21, lines), TemplateDialog::IdOk);
    const QByteArray file = fileBytes("witz21.dat");
    ASSERT_EQ(file.size(), 454);
    EXPECT_EQ(file.left(4), QByteArray("RLS\0", 4));
    // A hex escape takes in all hex digits that follow; this one stops at n. A letter from a to f
    // right after it would need the literal to be split.
    EXPECT_EQ(record(file, 0), padded("Was ist gr\x81n?"));
    EXPECT_EQ(record(file, 1), padded("Ein Frosch"));
    EXPECT_EQ(record(file, 2), padded("im Schnee, Tsch\x81\xE1!"));
    for (int k = 3; k < 9; ++k)
        EXPECT_EQ(record(file, k), QByteArray(JokeRecordSize, '\0')) << k;
    // The name is relative, so this relies on the work folder being the current directory.
    const JokeReadResult back = ReadJokeFile(QStringLiteral("witz21.dat"));
    ASSERT_EQ(back.status, JokeReadStatus::Read);
    EXPECT_EQ(back.lines.mid(0, 3), lines) << "umlauts come back as typed";
}

TEST_F(JokeInputTest, WrappedRowsAreSavedAsLinesOfTheirOwn)
{
    const struct {
        const char* name;
        QString typed;
    } cases[] = {
        { "one long word", QString(50, QLatin1Char('a')) },
        { "a sentence", QStringLiteral("Sagt der eine Fisch zum anderen Fisch: Was machst du denn da?") },
    };
    for (const auto& c : cases) {
        QStringList shown;
        ASSERT_EQ(save(3, { c.typed }, &shown), TemplateDialog::IdOk) << c.name;
        // With a single row the checks below would hold without any wrapping, so the test stops
        // here in that case.
        ASSERT_GE(shown.size(), 2) << c.name;
        // Joining without a separator also proves that the space at a wrap stays in one of the
        // rows and is not lost.
        EXPECT_EQ(shown.join(QString()), c.typed) << c.name << ": the rows hold every character";
        const QByteArray file = fileBytes("witz3.dat");
        // toLatin1 is enough because both texts are plain ASCII, which has the same bytes in code
        // page 850.
        for (int k = 0; k < shown.size(); ++k)
            EXPECT_EQ(record(file, k), padded(shown[k].toLatin1())) << c.name << " row " << k;
    }
}

TEST_F(JokeInputTest, ARowHolds34CharactersWhichFillTheRecordUpToItsTerminator)
{
    QStringList shown;
    // M is one of the widest letters, so a row that holds 34 of them is not cut short by its
    // width.
    save(1, { QString(34, QLatin1Char('M')) }, &shown);
    EXPECT_EQ(shown, QStringList({ QString(34, QLatin1Char('M')) })) << "34 characters stay on one row";
    const QByteArray file = fileBytes("witz1.dat");
    EXPECT_EQ(record(file, 0).left(34), QByteArray(34, 'M'));
    EXPECT_EQ(record(file, 0).at(34), '\0');
    save(1, { QString(35, QLatin1Char('M')) }, &shown);
    // The 35th character starts a second row, which makes 34 the exact limit.
    EXPECT_EQ(shown, QStringList({ QString(34, QLatin1Char('M')), QStringLiteral("M") }));
}

TEST_F(JokeInputTest, ShiftOrCtrlWithEnterMakesAnOrdinaryNewLine)
{
    // A stock Qt rich text editor turns Shift+Enter into a line separator inside the same
    // paragraph. Here both combinations must end the row just as Enter does, in the display and in
    // the saved records.
    for (const Qt::KeyboardModifiers modifiers : { Qt::ShiftModifier, Qt::ControlModifier }) {
        JokeInput dialog(nullptr, 6);
        QStringList shown;
        const int result = RunModal(dialog, [&] {
            typeText(dialog.GetEditor(), "Erste");
            QTest::keyClick(dialog.GetEditor(), Qt::Key_Return, modifiers);
            typeText(dialog.GetEditor(), "Zweite");
            shown = dialog.GetEditor()->DisplayedLines();
            QTest::keyClick(dialog.GetEditor(), Qt::Key_S, Qt::AltModifier);
        });
        ASSERT_EQ(result, TemplateDialog::IdOk) << int(modifiers);
        EXPECT_EQ(shown, QStringList({ "Erste", "Zweite" })) << int(modifiers);
        const QByteArray file = fileBytes("witz6.dat");
        EXPECT_EQ(record(file, 0), padded("Erste")) << int(modifiers);
        EXPECT_EQ(record(file, 1), padded("Zweite")) << int(modifiers);
    }
}

TEST_F(JokeInputTest, OnlyTheFirstNineOfTwelveLinesAreSaved)
{
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines.append(QStringLiteral("Zeile %1").arg(i));
    QStringList shown;
    save(2, lines, &shown);
    // The editor takes all twelve lines, so the cut to nine happens on saving.
    ASSERT_EQ(shown, lines) << "the editor shows all twelve";
    const JokeReadResult back = ReadJokeFile(QStringLiteral("witz2.dat"));
    EXPECT_EQ(fileBytes("witz2.dat").size(), 454);
    EXPECT_EQ(back.lines, lines.mid(0, 9));
}

TEST_F(JokeInputTest, AnExistingFileIsOverwritten)
{
    {
        // The inner scope closes the file, so the 1000 old bytes are on disk before the dialog
        // saves over them.
        QFile old(QDir(work.path()).filePath("witz21.dat"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1000, 'x'));
    }
    save(21, { "Neu" });
    const QByteArray file = fileBytes("witz21.dat");
    // 454 and not 1000: the old file is replaced, with no tail left over.
    EXPECT_EQ(file.size(), 454);
    EXPECT_EQ(record(file, 0), padded("Neu"));
}

TEST_F(JokeInputTest, CancellingLeavesTheDiskUntouched)
{
    // The ways out differ in type, so std::function gives the lambdas a common one. Some text is
    // typed before each of them, so there is a joke that could wrongly be saved.
    const struct {
        const char* name;
        std::function<void(JokeInput&)> leave;
    } cases[] = {
        { "Alt+A", [](JokeInput& d) { QTest::keyClick(d.GetEditor(), Qt::Key_A, Qt::AltModifier); } },
        { "Abbruch", [](JokeInput& d) { EndDialog(d, d.GetEditor(), Ending::CancelButton); } },
        { "Escape", [](JokeInput& d) { EndDialog(d, d.GetEditor(), Ending::Escape); } },
        { "close box", [](JokeInput& d) { EndDialog(d, d.GetEditor(), Ending::CloseBox); } },
    };
    for (const auto& c : cases) {
        JokeInput dialog(nullptr, 5);
        const int result = RunModal(dialog, [&] {
            type(dialog, { "Ein Witz" });
            c.leave(dialog);
        });
        EXPECT_EQ(result, TemplateDialog::IdCancel) << c.name;
        // The whole folder is listed, so a file under any other name would be noticed too.
        EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList()) << c.name;
    }
}

TEST_F(JokeInputTest, AFileThatCannotBeCreatedIsReportedAndTheDialogCancelled)
{
    QFile dir(work.path());
    // Without write permission on the folder no file can be created in it; the execute bit stays
    // so that paths through it still resolve.
    ASSERT_TRUE(dir.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Root may write despite the permissions, so a trial file finds out whether the set-up has any
    // effect for this user.
    const bool writable = QFile(QDir(work.path()).filePath("probe")).open(QIODevice::WriteOnly);
    if (writable) {
        QFile::remove(QDir(work.path()).filePath("probe"));
        // The permissions come back before GTEST_SKIP, which returns from the test at once.
        dir.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user may write into a read-only directory";
    }
    const int result = save(4, { "Ein Witz" });
    // Restored before the checks, since a failing ASSERT would leave the test with the folder
    // still read-only.
    dir.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result, TemplateDialog::IdCancel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Datei kann nicht angelegt werden ! "));
    EXPECT_EQ(boxes[0].caption, QString());
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList());
}

TEST_F(JokeInputTest, ANameTakenByAFolderIsReportedWhoeverRunsTheTest)
{
    // A folder cannot be opened as a file for writing, not even by root, so this covers the
    // failure path where the permission test is skipped.
    ASSERT_TRUE(QDir(work.path()).mkdir("witz4.dat"));
    EXPECT_EQ(save(4, { "Ein Witz" }), TemplateDialog::IdCancel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Datei kann nicht angelegt werden ! "));
    EXPECT_EQ(boxes[0].caption, QString());
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList()) << "no half-written file is left";
    EXPECT_TRUE(QFileInfo(QDir(work.path()).filePath("witz4.dat")).isDir());
}

TEST_F(JokeInputTest, TheEditorRefusesWhatItCannotShow)
{
    JokeInput dialog(nullptr, 1);
    RunModal(dialog, [&] {
        EditJoke* editor = dialog.GetEditor();
        QStringList many;
        // Thirty short rows are more than the editor has room for; it has to stop somewhere from
        // 12 to 29, and 12 is what the twelve-line test needs.
        for (int i = 0; i < 30; ++i)
            many.append(QStringLiteral("x"));
        type(dialog, many);
        const int rows = editor->DisplayedLines().size();
        EXPECT_GE(rows, 12);
        EXPECT_LT(rows, 30) << "rows below the visible area are refused";
        EXPECT_EQ(editor->verticalScrollBar()->value(), 0) << "the text never scrolls";

        // The text is emptied so that the second half meets the limit on length and not the limit
        // on rows.
        editor->clear();
        QTest::keyClicks(editor, QString(330, QLatin1Char('w')));
        // Wrapped rows add no line breaks to the plain text, so it can be compared with one
        // unbroken run of letters. 330 has to stay above TextLength - 1 for the refusal to show.
        EXPECT_EQ(editor->toPlainText(), QString(EditJoke::TextLength - 1, QLatin1Char('w')));
    });
}
}
