// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's view on the offscreen platform, over a class handed in and a
// server stand-in that records the changes: the table and the heat map, the
// chosen child's map as the parent's dialog shows it, the exports in the
// record's own form, and the children's list with the parent's safeguards.
#include "classroom/classoverviewdialog.h"

#include "classroom/classtablemodel.h"
#include "platform/messagebox.h"
#include "progress/masterymapdialog.h"
#include "progress/practicerecord.h"
#include "progress/progresscsv.h"
#include "progress/removechilddialog.h"
#include "scripteddialogrunner.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {
// Clicks the dialog's own buttons and compares what it then shows with the lists in FakeClass,
// which the dialog changes through the ClassChanges interface. Nested dialogs are answered by
// handlers registered on the scripted runner: names to type come from the queue in typed, and
// message texts are collected in told. The handlers run inside the click that opens the dialog, so
// a test fills the queue and registers its handlers before clicking and checks right after. The
// fixture's lists must be complete before open(), because the dialog's first record is built from
// them at that moment.
constexpr auto Times = Operation::Multiplication;
// A fixed day keeps the due dates and the counts of this week the same whenever the tests run.
const QDate Today(2026, 5, 13);

// The time is 9:30 local on the day asked for, stored as UTC. So answer(2, ...) lies at 2026-05-11
// 09:30 local time, which the exported table shows again in any time zone.
RecordedAnswer answer(int daysAgo, Fact fact, Outcome result = Outcome::RightFirstTry)
{
    return RecordedAnswer { fact, result, 1400,
        QDateTime(Today.addDays(-daysAgo), QTime(9, 30), QTimeZone::systemTimeZone()).toUTC() };
}

// The class's server as the view sees it: a list of children and their
// answers, changed as asked, or refusing every change.
class FakeClass : public ClassChanges {
public:
    // Builds a new record from the lists as they are now, so a change shows up after the next
    // reload. It has a value on each call, which is why open() can dereference it unchecked.
    std::optional<ClassRecord> reload() override
    {
        ++reloads;
        ClassRecord record(children, answers, Today);
        record.setName(QStringLiteral("3b"));
        return record;
    }
    // Stores the name exactly as it comes, without trimming or looking for a duplicate. The dialog
    // has to do both before calling, and the test sees it if it doesn't.
    bool addChild(const QString& name) override
    {
        if (refuse)
            return false;
        children.append(ClassChild { QUuid::createUuid(), name });
        return true;
    }
    // False stands for a refusal as well as for an id that is not in the list. The loop takes
    // references, so the entry in the list itself changes.
    bool renameChild(const QUuid& child, const QString& name) override
    {
        for (ClassChild& listed : children)
            if (listed.id == child && !refuse) {
                listed.name = name;
                return true;
            }
        return false;
    }
    // Takes the child's answers along, so the next record counts neither. An id that matches
    // nothing still returns true.
    bool removeChild(const QUuid& child) override
    {
        if (refuse)
            return false;
        children.removeIf([&](const ClassChild& listed) { return listed.id == child; });
        answers.removeIf([&](const ClassAnswer& given) { return given.childId == child; });
        return true;
    }
    QString failure() const override
    {
        return refuse ? QStringLiteral("permission denied for table children") : QString();
    }

    // The order here is the record's order, and chooseChild() and chosenChild() count in it. It
    // differs from the rows of the sorted table: Tim is index 1 here but the last row there.
    QList<ClassChild> children;
    QList<ClassAnswer> answers;
    // May be switched while a dialog is open; the next change then fails and failure() has a text.
    bool refuse = false;
    int reloads = 0;
};

class ClassOverviewDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Message boxes would wait for a user who is not there, so their texts are noted in order
        // and answered with Ok.
        setMessageBoxHandlerForTesting([this](const MessageRequest& request) {
            told << request.text;
            return MessageAnswer::Ok;
        });
        // Deliberately not in alphabetical order, so that a sorted table can be told from an
        // unsorted one.
        server.children = { { QUuid::createUuid(), QStringLiteral("Lena") },
            { QUuid::createUuid(), QStringLiteral("Tim") }, { QUuid::createUuid(), QStringLiteral("Ali") } };
        // Lena knows 8 × 7 surely; Tim missed it yesterday; Ali never practised.
        for (int daysAgo : { 6, 5, 2 })
            server.answers.append(
                ClassAnswer { server.children[0].id, answer(daysAgo, Fact { Times, 7, 8 }) });
        server.answers.append(ClassAnswer { server.children[1].id, answer(3, Fact { Times, 7, 8 }) });
        // The newest answer decides: after this one the fact counts as to practise for Tim, the
        // "1" in that column. His two answers are also the number the question before removing him
        // must name.
        server.answers.append(
            ClassAnswer { server.children[1].id, answer(1, Fact { Times, 7, 8 }, Outcome::Solved) });
        // Each name dialog takes one name off the queue. When the queue is empty the dialog is
        // cancelled, which ends a dialog that keeps asking again.
        dialogs.answer<QInputDialog>([this](QInputDialog& box) {
            if (typed.empty())
                return int(QDialog::Rejected);
            box.setTextValue(typed.front());
            typed.pop_front();
            return int(QDialog::Accepted);
        });
    }
    // The handler captures the fixture, so it must be gone before the fixture is, or a later
    // message would reach a destroyed object.
    void TearDown() override { setMessageBoxHandlerForTesting({}); }

    // The dialog opened on the server's class.
    std::unique_ptr<ClassOverviewDialog> open()
    {
        auto dialog = std::make_unique<ClassOverviewDialog>(*server.reload(), server, dialogs);
        // show() returns at once, where exec() would block the test.
        dialog->show();
        return dialog;
    }
    // Reads the view's model, so the texts come in the order shown, not in the record's. They are
    // display texts, and numbers are therefore compared as strings such as "0".
    QStringList tableColumn(const ClassOverviewDialog& dialog, int column) const
    {
        QStringList texts;
        const QAbstractItemModel* model = dialog.classTable()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    QTemporaryDir folder;
    FakeClass server;
    ScriptedDialogRunner dialogs;
    std::deque<QString> typed;
    QStringList told;
};
}

TEST_F(ClassOverviewDialogTest, ListsTheClassSortedAndShowsTheChildrenNotSureOfEachFact)
{
    // Added before open(), or the dialog would not know the child. By plain character codes "Ömer"
    // would come after "Tim", so the name order below holds only with a comparison that knows the
    // umlaut.
    server.children.append(ClassChild { QUuid::createUuid(), QStringLiteral("Ömer") });
    const auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Klasse 3b"));
    EXPECT_EQ(dialog->headingLine(), QStringLiteral("Klasse 3b · 4 Kinder · Stand 13.05.2026"));
    // By name at first, as a German list goes; a click on a heading sorts by
    // that column.
    EXPECT_EQ(tableColumn(*dialog, ClassTableModel::Name), QStringList({ "Ali", "Lena", "Ömer", "Tim" }));
    EXPECT_EQ(tableColumn(*dialog, ClassTableModel::Practise), QStringList({ "0", "0", "0", "1" }));
    dialog->classTable()->sortByColumn(ClassTableModel::Sure, Qt::DescendingOrder);
    EXPECT_EQ(tableColumn(*dialog, ClassTableModel::Name).first(), QStringLiteral("Lena"));
    // Tim practised yesterday and Lena two days ago. Ali and Ömer tie as never practised, so only
    // the first two names are compared.
    dialog->classTable()->sortByColumn(ClassTableModel::LastPractice, Qt::DescendingOrder);
    EXPECT_EQ(tableColumn(*dialog, ClassTableModel::Name).mid(0, 2), QStringList({ "Tim", "Lena" }));
    EXPECT_EQ(tableColumn(*dialog, ClassTableModel::LastPractice).last(), QStringLiteral("noch nie"));

    const QAbstractItemModel* heat = dialog->heatMap()->model();
    // Indexes count from 0, so (6, 7) is row 7, number 8. Tim missed the fact, and Ali and Ömer
    // were never asked, which counts as not sure: 3 of 4.
    EXPECT_EQ(heat->index(6, 7).data().toString(), QStringLiteral("3")) << "8 × 7: all but Lena";
    EXPECT_EQ(heat->index(0, 0).data().toString(), QStringLiteral("4"));
    // grab() makes the widget paint itself, so the drawing code runs without a screen.
    EXPECT_EQ(dialog->heatMap()->grab().size(), dialog->heatMap()->size());
    // The legend says what the numbers and the colours mean, also to a reader.
    const auto* legend = dialog->findChild<QWidget*>(QStringLiteral("heatLegend"));
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->accessibleName().startsWith(
        QStringLiteral("Zahl im Feld: so viele Kinder können die Aufgabe noch nicht sicher")));
}

TEST_F(ClassOverviewDialogTest, ShowsTheChosenChildsMapAndExportsItAsTheLocalRecordWould)
{
    // The same answers in a local record give the parent's export to compare.
    PracticeRecord record(folder.filePath(QStringLiteral("fortschritt.sqlite")));
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    const qint64 lena = *record.addChild(QStringLiteral("Lena"));
    for (const ClassAnswer& given : server.answers) {
        // The local record knows children by its own number and the class by a QUuid, so Lena's
        // answers are picked by the one and stored under the other.
        if (given.childId == server.children[0].id) {
            ASSERT_TRUE(record.append(lena, given.answer));
        }
    }

    const auto dialog = open();
    dialog->chooseChild(0);
    ASSERT_EQ(dialog->chosenChild(), 0);
    const QString exportTo = folder.filePath(QStringLiteral("lena.csv"));
    // This handler serves every save in the test with the same path. Each export overwrites the
    // one before and has to be read before the next click.
    dialogs.answer<QFileDialog>([&](QFileDialog& chooser) {
        chooser.selectFile(exportTo);
        return int(QDialog::Accepted);
    });
    // Filled while the map dialog is open and checked after it has closed.
    QString title, summary;
    QByteArray answersCsv, overviewCsv;
    dialogs.answer<MasteryMapDialog>([&](MasteryMapDialog& map) {
        title = map.windowTitle();
        summary = map.summaryLine();
        for (const char* button : { "exportButton", "overviewButton" }) {
            QTest::mouseClick(map.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
            QFile written(exportTo);
            // EXPECT, because gtest's ASSERT returns without a value and this handler must return
            // an int.
            EXPECT_TRUE(written.open(QIODevice::ReadOnly));
            (qstrcmp(button, "exportButton") == 0 ? answersCsv : overviewCsv) = written.readAll();
        }
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("mapButton")), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Fortschritt – Lena"));
    EXPECT_EQ(summary, MasteryMap::read(record, lena, Today).summaryText());
    EXPECT_EQ(answersCsv, exportCsv(record, ExportRequest { ExportKind::Answers, lena, Today }));
    EXPECT_EQ(overviewCsv, exportCsv(record, ExportRequest { ExportKind::Overview, lena, Today }));

    // The class table as CSV, one child a line.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("exportTableButton")), Qt::LeftButton);
    QFile table(exportTo);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = table.readAll().split('\n');
    // A heading, three children and the empty piece after the last line break make 5. Splitting at
    // '\n' leaves the '\r' on the lines.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0],
        "\xEF\xBB\xBF"
        "Kind;sicher;fällig;üben;zuletzt geübt;Aufgaben diese Woche;Minuten diese Woche\r");
    // Of Lena's answers 6, 5 and 2 days ago, only the last falls in the week that began on Monday,
    // 11 May: one task. Its 1.4 seconds show as 1 minute.
    EXPECT_EQ(lines[1], "Lena;1;0;0;2026-05-11 09:30:00;1;1\r");
    // The lines follow the record's order, Lena, Tim, Ali, not the sorting of the table. Without
    // any practice the time stays empty.
    EXPECT_EQ(lines[3], "Ali;0;0;0;;0;0\r");
    EXPECT_EQ(told.last(), QStringLiteral("Die Tabelle der Klasse ist gespeichert in:\n") + exportTo);
}

TEST_F(ClassOverviewDialogTest, AddsRenamesAndRemovesChildrenWithTheParentsSafeguards)
{
    const auto dialog = open();
    const auto click = [&](const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    };
    // A taken name (in any case) and a blank one are told and asked again.
    typed = { QStringLiteral("lena"), QStringLiteral("  "), QStringLiteral(" Mia ") };
    // One click uses up the three names: "lena" clashes with "Lena", the blanks leave nothing
    // after trimming, and " Mia " is stored without its blanks.
    click("addButton");
    EXPECT_EQ(told,
        QStringList({ "Ein Kind mit diesem Namen gibt es schon.", "Bitte geben Sie einen Namen ein." }));
    ASSERT_EQ(server.children.size(), 4);
    EXPECT_EQ(server.children.last().name, QStringLiteral("Mia"));
    EXPECT_EQ(tableColumn(*dialog, ClassTableModel::Name), QStringList({ "Ali", "Lena", "Mia", "Tim" }));
    // The new child is the chosen one after the reload.
    EXPECT_EQ(dialog->record().children()[*dialog->chosenChild()].child.name, QStringLiteral("Mia"));

    dialog->chooseChild(1); // Tim
    typed = { QStringLiteral("Timo") };
    click("renameButton");
    EXPECT_EQ(server.children[1].name, QStringLiteral("Timo"));
    // The choice stays on the renamed child, although the record was changed underneath it.
    EXPECT_EQ(dialog->record().children()[*dialog->chosenChild()].child.name, QStringLiteral("Timo"));

    // Removing asks with Tim's answers counted and "Nein" the default; only
    // the typed name lets "Ja" remove.
    bool asked = false;
    dialogs.answer<RemoveChildDialog>([&](RemoveChildDialog& question) {
        asked = true;
        question.show();
        EXPECT_TRUE(question.noButton()->isDefault());
        // The label is found as a plain QWidget, so its text is read through the property.
        EXPECT_EQ(question.findChild<QWidget*>(QStringLiteral("answersGoing"))->property("text").toString(),
            QStringLiteral("Timo: 2 Antworten werden gelöscht."));
        // "timo" for "Timo" shows that the case does not matter here. Were "Ja" still disabled
        // afterwards, the handler would reject and the child count below would fail.
        if (!question.yesButton()->isEnabled())
            question.nameField()->setText(QStringLiteral("timo"));
        return question.yesButton()->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    click("removeButton");
    EXPECT_TRUE(asked);
    EXPECT_EQ(server.children.size(), 3);
    // Five answers in the beginning, less Timo's two, leave Lena's three.
    EXPECT_EQ(dialog->record().answerCount(), 3) << "Timo's answers went with him";
    EXPECT_EQ(tableColumn(*dialog, ClassTableModel::Name), QStringList({ "Ali", "Lena", "Mia" }));

    // A server that refuses is told, and the list stays as the server has it.
    server.refuse = true;
    // Emptied so that the comparison covers just the messages of the refused click.
    told.clear();
    typed = { QStringLiteral("Noah") };
    click("addButton");
    EXPECT_EQ(told,
        QStringList({ "Der Name kann nicht gespeichert werden.",
            "Der Klassenserver sagt: permission denied for table children" }));
    EXPECT_EQ(tableColumn(*dialog, ClassTableModel::Name), QStringList({ "Ali", "Lena", "Mia" }));
}
