// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogending.h"
#include "fulldisk.h"
#include "modalrun.h"
#include "rewardfixture.h"
#include "rewards/jokeeditor.h"
#include "rewards/jokefile.h"
#include "rewards/newjokedialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTest>

namespace {
// QTest::keyClicks knows ASCII only; umlauts are sent as key events with their text.
void typeText(QWidget* widget, const QString& text)
{
    // ß has no single-character capital, so toUpper leaves it at U+00DF, which is also its Qt key
    // code. Characters outside Latin-1 such as Ł go the same way, and what matters for them is the
    // text of the event.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), {});
    }
}

// Drives a NewJokeDialog by key strokes and compares the files it leaves with bytes built by hand.
// Unlike a plain overwrite, saving at a number already in use moves the old joke to a new number,
// so the tests also look at neighbouring files and at the number the dialog reports.
class NewJokeDialogTest : public RewardFixture {
protected:
    // Types the lines into the editor, Enter between them.
    static void type(NewJokeDialog& dialog, const QStringList& lines)
    {
        JokeEditor* editor = dialog.editor();
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return);
            typeText(editor, lines[i]);
        }
    }
    // Types the lines, then saves with Alt+S; the dialog's result.
    int save(int number, const QStringList& lines, QStringList* shown = nullptr, int* savedAs = nullptr)
    {
        // The dialog lives until the end of the function, so its number can still be asked for
        // after the modal run has ended.
        NewJokeDialog dialog(nullptr, number);
        const int result = runModal(dialog, [&] {
            type(dialog, lines);
            // Taken ahead of Alt+S, so the rows are those of the open editor and can be matched
            // with the records.
            if (shown)
                *shown = dialog.editor()->displayedLines();
            QTest::keyClick(dialog.editor(), Qt::Key_S, Qt::AltModifier);
        });
        if (savedAs)
            *savedAs = dialog.jokeNumber();
        return result;
    }
    void putFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(QDir(work.path()).filePath(name));
        // A fatal failure here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Checks the count of bytes taken, so a short write does not pass for a prepared file.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray fileBytes(const QString& name) const
    {
        QFile file(QDir(work.path()).filePath(name));
        // The marker is nine bytes long, so it also fails the size checks.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    static QByteArray record(const QByteArray& file, int k)
    {
        return file.mid(JokeHeaderSize + JokeRecordSize * k, JokeRecordSize);
    }
    static QByteArray padded(const QByteArray& text)
    {
        return text + QByteArray(JokeRecordSize - text.size(), '\0');
    }
};

TEST_F(NewJokeDialogTest, ThreeShortLinesMakeA454ByteFileInCodePage850)
{
    const QStringList lines = { "Was ist grün?", "Ein Frosch", "im Schnee, Tschüß!" };
    EXPECT_EQ(save(21, lines), TemplateDialog::IdOk);
    const QByteArray file = fileBytes("witz21.dat");
    ASSERT_EQ(file.size(), 454);
    EXPECT_EQ(file.left(4), QByteArray("RLS\0", 4));
    // ü is the single byte 0x81 in code page 850, which keeps the record at 13 text bytes for 13
    // characters.
    EXPECT_EQ(record(file, 0), padded("Was ist gr\x81n?"));
    EXPECT_EQ(record(file, 1), padded("Ein Frosch"));
    EXPECT_EQ(record(file, 2), padded("im Schnee, Tsch\x81\xE1!"));
    for (int k = 3; k < 9; ++k)
        EXPECT_EQ(record(file, k), QByteArray(JokeRecordSize, '\0')) << k;
    const JokeReadResult back = readJokeFile(QStringLiteral("witz21.dat"));
    ASSERT_EQ(back.status, JokeReadStatus::Read);
    // Nine lines come back, so just the first three are compared with what was typed.
    EXPECT_EQ(back.lines.mid(0, 3), lines) << "umlauts come back as typed";
}

TEST_F(NewJokeDialogTest, WrappedRowsAreSavedAsLinesOfTheirOwn)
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
        // Both rounds save under 3, and the second finds the first round's file there. The name is
        // built from the number the dialog reports, so the records checked are those of the joke
        // just saved.
        int savedAs = 0;
        ASSERT_EQ(save(3, { c.typed }, &shown, &savedAs), TemplateDialog::IdOk) << c.name;
        // At least two rows are needed, or nothing was wrapped and the loop over the records would
        // prove little.
        ASSERT_GE(shown.size(), 2) << c.name;
        // Every typed character must be in some row, spaces at the wraps included, because the
        // rows are joined with nothing between them.
        EXPECT_EQ(shown.join(QString()), c.typed) << c.name << ": the rows hold every character";
        const QByteArray file = fileBytes(QStringLiteral("witz%1.dat").arg(savedAs));
        for (int k = 0; k < shown.size(); ++k)
            EXPECT_EQ(record(file, k), padded(shown[k].toLatin1())) << c.name << " row " << k;
    }
}

TEST_F(NewJokeDialogTest, ARowHolds34CharactersWhichFillTheRecordUpToItsTerminator)
{
    QStringList shown;
    save(1, { QString(34, QLatin1Char('M')) }, &shown);
    EXPECT_EQ(shown, QStringList({ QString(34, QLatin1Char('M')) })) << "34 characters stay on one row";
    const QByteArray file = fileBytes("witz1.dat");
    EXPECT_EQ(record(file, 0).left(34), QByteArray(34, 'M'));
    // The byte at index 34 is the first after the full row, so the longest row still ends with a
    // zero in its record.
    EXPECT_EQ(record(file, 0).at(34), '\0');
    // This saves under number 1 a second time, but just the displayed rows are checked: 34
    // characters, then the one left over.
    save(1, { QString(35, QLatin1Char('M')) }, &shown);
    EXPECT_EQ(shown, QStringList({ QString(34, QLatin1Char('M')), QStringLiteral("M") }));
}

TEST_F(NewJokeDialogTest, ShiftOrCtrlWithEnterMakesAnOrdinaryNewLine)
{
    // The dialog is built anew for each modifier, while the file of the first round stays in the
    // folder when the second saves.
    for (const Qt::KeyboardModifiers modifiers : { Qt::ShiftModifier, Qt::ControlModifier }) {
        NewJokeDialog dialog(nullptr, 6);
        QStringList shown;
        const int result = runModal(dialog, [&] {
            typeText(dialog.editor(), "Erste");
            QTest::keyClick(dialog.editor(), Qt::Key_Return, modifiers);
            typeText(dialog.editor(), "Zweite");
            shown = dialog.editor()->displayedLines();
            QTest::keyClick(dialog.editor(), Qt::Key_S, Qt::AltModifier);
        });
        ASSERT_EQ(result, TemplateDialog::IdOk) << int(modifiers);
        EXPECT_EQ(shown, QStringList({ "Erste", "Zweite" })) << int(modifiers);
        // The name comes from the dialog's own number, read after the save, so that the second
        // round does not look at the joke saved by the first.
        const QByteArray file = fileBytes(QStringLiteral("witz%1.dat").arg(dialog.jokeNumber()));
        EXPECT_EQ(record(file, 0), padded("Erste")) << int(modifiers);
        EXPECT_EQ(record(file, 1), padded("Zweite")) << int(modifiers);
    }
}

TEST_F(NewJokeDialogTest, OnlyTheFirstNineOfTwelveLinesAreSaved)
{
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines.append(QStringLiteral("Zeile %1").arg(i));
    QStringList shown;
    save(2, lines, &shown);
    // A fatal check: had the editor refused some lines, the comparison of the saved nine would say
    // nothing about the cut on saving.
    ASSERT_EQ(shown, lines) << "the editor shows all twelve";
    const JokeReadResult back = readJokeFile(QStringLiteral("witz2.dat"));
    EXPECT_EQ(fileBytes("witz2.dat").size(), 454);
    // Lines ten to twelve are gone and no empty line is added, since nine records are filled.
    EXPECT_EQ(back.lines, lines.mid(0, 9));
}

TEST_F(NewJokeDialogTest, ANewJokeTakesItsNumberAndWhatStoodThereMovesAboveEveryJoke)
{
    // A joke at the number, and above it a folder and a dangling link with
    // joke names: the old joke moves past all of them, nothing is replaced.
    const QByteArray old21(1000, 'x');
    // 1000 bytes of x are no regular joke file, so finding them unchanged later shows that the old
    // file was moved as it stood and not read and encoded again.
    putFile("witz21.dat", old21);
    ASSERT_TRUE(QDir(work.path()).mkdir("witz22.dat"));
    // QFile::exists follows links and reports false for a dangling one, so a simple check would
    // take 23 for free, and writing there would create fehlt.dat.
    ASSERT_TRUE(
        QFile::link(QDir(work.path()).filePath("fehlt.dat"), QDir(work.path()).filePath("witz23.dat")));
    int savedAs = 0;
    EXPECT_EQ(save(21, { "Neu" }, nullptr, &savedAs), TemplateDialog::IdOk);
    EXPECT_EQ(savedAs, 21);
    EXPECT_EQ(record(fileBytes("witz21.dat"), 0), padded("Neu"));
    EXPECT_EQ(fileBytes("witz21.dat").size(), 454);
    // The highest number in use is 23, taken by the link, so the old joke goes to 23 + 1 = 24.
    EXPECT_EQ(fileBytes("witz24.dat"), old21);
    EXPECT_TRUE(QFileInfo(QDir(work.path()).filePath("witz22.dat")).isDir());
    EXPECT_TRUE(QFileInfo(QDir(work.path()).filePath("witz23.dat")).isSymLink());
    EXPECT_FALSE(QFile::exists(QDir(work.path()).filePath("fehlt.dat")))
        << "nothing written through the link";

    // Now 24 is the highest, so the second save moves "Neu" to 25 and leaves the joke at 24 alone.
    EXPECT_EQ(save(21, { "Noch einer" }, nullptr, &savedAs), TemplateDialog::IdOk);
    EXPECT_EQ(savedAs, 21);
    EXPECT_EQ(record(fileBytes("witz21.dat"), 0), padded("Noch einer"));
    EXPECT_EQ(record(fileBytes("witz25.dat"), 0), padded("Neu")) << "the joke before moved on";
    EXPECT_EQ(fileBytes("witz24.dat"), old21);
    // The pattern matches names with something after .dat, and Hidden includes names starting with
    // a dot, so a leftover of the save or the move would be listed.
    EXPECT_EQ(QDir(work.path()).entryList({ "*.dat.*" }, QDir::Files | QDir::Hidden), QStringList())
        << "no temporary file left";
}

TEST_F(NewJokeDialogTest, CancellingLeavesTheDiskUntouched)
{
    // Each way of leaving gets a new dialog with text in it, and all four must give the same
    // result and an empty folder.
    const struct {
        const char* name;
        std::function<void(NewJokeDialog&)> leave;
    } cases[] = {
        { "Alt+A", [](NewJokeDialog& d) { QTest::keyClick(d.editor(), Qt::Key_A, Qt::AltModifier); } },
        { "Abbruch", [](NewJokeDialog& d) { endDialog(d, d.editor(), Ending::CancelButton); } },
        { "Escape", [](NewJokeDialog& d) { endDialog(d, d.editor(), Ending::Escape); } },
        { "close box", [](NewJokeDialog& d) { endDialog(d, d.editor(), Ending::CloseBox); } },
    };
    for (const auto& c : cases) {
        NewJokeDialog dialog(nullptr, 5);
        const int result = runModal(dialog, [&] {
            type(dialog, { "Ein Witz" });
            // The way out is taken inside the modal run, after the typing, so the dialog is open
            // and holds a joke when it is left.
            c.leave(dialog);
        });
        EXPECT_EQ(result, TemplateDialog::IdCancel) << c.name;
        EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList()) << c.name;
    }
}

TEST_F(NewJokeDialogTest, AFileThatCannotBeWrittenIsReportedAndTheJokeStaysInTheDialog)
{
    // Two set-ups share this test. With a mounted small disk the save fails for lack of space and
    // can be repeated once there is room; otherwise a read-only folder makes it fail, and the
    // dialog is then cancelled.
    FullDisk disk;
    QDir target(work.path());
    // A read-only folder stops every user but root; a full disk stops root.
    QFile dir(work.path());
    bool readOnlyStops = false;
    if (disk.isMounted()) {
        target = QDir(disk.path());
        // The dialog saves into the current directory, so that has to be the small disk before the
        // dialog runs.
        ASSERT_TRUE(QDir::setCurrent(disk.path()));
    } else {
        ASSERT_TRUE(dir.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The trial file settles whether the permissions bind this user; if it opens, the folder
        // is put back as it was and the test is skipped.
        readOnlyStops = !QFile(target.filePath("probe")).open(QIODevice::WriteOnly);
        if (!readOnlyStops) {
            QFile::remove(target.filePath("probe"));
            dir.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            GTEST_SKIP() << "no full disk (" << disk.reason().toStdString()
                         << ") and this user may write into a read-only directory";
        }
    }
    const QByteArray old21 = encodeJokeFile({ "Der alte Witz" });
    if (disk.isMounted()) {
        QFile file(target.filePath("witz21.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old21);
        // Closed before the disk is filled, because the buffered bytes of the old joke must reach
        // it while there is still room.
        file.close();
        ASSERT_TRUE(disk.fill());
    }
    // Created outside the lambda so that its number can be read after the run.
    NewJokeDialog dialog(nullptr, 21);
    bool openAfterSave = false;
    QString keptText;
    const int result = runModal(dialog, [&] {
        type(dialog, { "Was ist rot", "und schwimmt?" });
        QTest::keyClick(dialog.editor(), Qt::Key_S, Qt::AltModifier);
        // Read inside the run, right after the failed save, since the dialog is closed by the time
        // the results are checked.
        openAfterSave = dialog.isVisible();
        keptText = dialog.editor()->toPlainText();
        if (disk.isMounted()) {
            // With room again the same dialog saves the joke.
            disk.empty();
            // Nothing is typed again, so the joke saved now is the text kept from the failed
            // attempt.
            QTest::keyClick(dialog.editor(), Qt::Key_S, Qt::AltModifier);
        } else {
            // The folder is still read-only here, so a second save could not succeed and
            // cancelling ends the run.
            endDialog(dialog, dialog.editor(), Ending::CancelButton);
        }
    });
    // Done ahead of the checks, as a fatal one would return with the folder still locked.
    if (readOnlyStops)
        dir.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(openAfterSave) << "the dialog stays open";
    EXPECT_EQ(keptText, QStringLiteral("Was ist rot\nund schwimmt?"));
    // Exactly one message: the first save reports its failure and the second one, or the
    // cancelling, adds none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Datei kann nicht angelegt werden ! "));
    EXPECT_EQ(boxes[0].caption, QString());
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    if (disk.isMounted()) {
        EXPECT_EQ(result, TemplateDialog::IdOk);
        EXPECT_EQ(dialog.jokeNumber(), 21);
        // Nothing else stands above 21, so the old joke moves to 22. Its bytes are compared in
        // full, which shows that the failed first attempt did not damage it.
        QFile old(target.filePath("witz22.dat"));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), old21) << "the joke that stood there moved, untouched";
        const JokeReadResult saved = readJokeFile(QStringLiteral("witz21.dat"));
        ASSERT_EQ(saved.status, JokeReadStatus::Read);
        EXPECT_EQ(saved.lines.mid(0, 2), QStringList({ "Was ist rot", "und schwimmt?" }));
        QStringList left = target.entryList(QDir::Files | QDir::Hidden);
        // The file that used up the space is not part of the result. What remains is sorted by
        // name, the default of entryList, so it can be compared with a fixed list.
        left.removeAll(disk.fillerName());
        EXPECT_EQ(left, QStringList({ "witz21.dat", "witz22.dat" })) << "no half-written file is left";
        // The current directory returns to the work folder before disk goes out of scope.
        QDir::setCurrent(work.path());
    } else {
        EXPECT_EQ(result, TemplateDialog::IdCancel);
        EXPECT_EQ(target.entryList(QDir::Files), QStringList());
    }
}

TEST_F(NewJokeDialogTest, ACharacterAJokeFileCannotHoldIsRefusedAndNamed)
{
    NewJokeDialog dialog(nullptr, 1);
    runModal(dialog, [&] {
        JokeEditor* editor = dialog.editor();
        // Typed one character at a time, so each one is checked on its own; ë and ü are both in
        // code page 850.
        typeText(editor, QString::fromUtf8("Zoë & Jürgen"));
        EXPECT_TRUE(boxes.empty()) << "code page 850 holds these";
        // The space is accepted before Ł is refused, which is why the text checked further down
        // ends in a space.
        typeText(editor, QString::fromUtf8(" Ł"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(
            boxes[0].text, QString::fromUtf8("Das Zeichen „Ł“ kann in einem Witz nicht gespeichert werden."));
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Neuer Witz"));
        // The pasted text mixes characters that can be stored with two that cannot. Nothing of it
        // may arrive, not even " für 5 ", and one message names both in the plural wording.
        QApplication::clipboard()->setText(QString::fromUtf8(" für 5 € ✓"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(boxes.size(), 2u) << "a paste is checked as a whole";
        EXPECT_EQ(boxes[1].text,
            QString::fromUtf8("Die Zeichen „€“ und „✓“ können in einem Witz nicht gespeichert werden."));
        EXPECT_EQ(editor->toPlainText(), QString::fromUtf8("Zoë & Jürgen "));
        QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
    });
    // The refusals do not get in the way of a save: the accepted text, trailing space included, is
    // what the file gives back.
    EXPECT_EQ(readJokeFile(QStringLiteral("witz1.dat")).lines.value(0), QString::fromUtf8("Zoë & Jürgen "));
}

TEST_F(NewJokeDialogTest, TheEditorRefusesWhatItCannotShow)
{
    NewJokeDialog dialog(nullptr, 1);
    runModal(dialog, [&] {
        JokeEditor* editor = dialog.editor();
        QStringList many;
        // One letter per row keeps the text far below the length limit, so it is the height of the
        // editor that stops the input.
        for (int i = 0; i < 30; ++i)
            many.append(QStringLiteral("x"));
        type(dialog, many);
        const int rows = editor->displayedLines().size();
        EXPECT_GE(rows, 12);
        EXPECT_LT(rows, 30) << "rows below the visible area are refused";
        // A scroll position of 0 shows that the rows accepted fit the visible area without moving
        // the first one out of sight.
        EXPECT_EQ(editor->verticalScrollBar()->value(), 0) << "the text never scrolls";

        // Clearing frees the rows again, so the next input runs into the limit of TextLength - 1
        // characters instead.
        editor->clear();
        QTest::keyClicks(editor, QString(330, QLatin1Char('w')));
        EXPECT_EQ(editor->toPlainText(), QString(JokeEditor::TextLength - 1, QLatin1Char('w')));
    });
}
}
