// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of the practice record over a real record in a temporary
// folder: the map's colours and histories, printing to PDF, the children
// dialog and the question at start.
#include "progress/childrendialog.h"
#include "progress/factgrid.h"
#include "progress/masterymapdialog.h"
#include "progress/removechilddialog.h"
#include "progress/sharebars.h"
#include "progress/whopractisesdialog.h"

#include "platform/messagebox.h"
#include "refusingrecord.h"
#include "scripteddialogrunner.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Fills a practice record first, then opens a dialog on it and compares what the widgets show, or
// what the record holds afterwards. The base fixture gives each test a fresh record and collects
// message boxes in `boxes`; the derived one also scripts the name and removal questions, so
// nothing waits for a person. Answers go in through give(), whose day gaps and answer times decide
// a fact's state. Queues and scripts have to be filled before the call that opens a dialog,
// because the runner answers as soon as the question comes up.
constexpr auto Times = Operation::Multiplication;
constexpr auto Divide = Operation::Division;
constexpr auto First = Outcome::RightFirstTry;
constexpr auto Retry = Outcome::RightAfterRetry;
constexpr auto Solved = Outcome::Solved;

// A fixed day, handed to the map dialog instead of the real date, so "gestern" and the states of
// the facts come out the same whenever the tests run.
const QDate Today(2026, 5, 13);
// Built from Today, so it must stay below it: constants of one file are initialised in the order
// they are written. Every recorded time counts back or forward from here.
const QDateTime Noon(Today, QTime(12, 0));

// googletest builds a new fixture for each test, so each one starts with an empty folder, an empty
// record and no boxes noted.
class ProgressDialogsTest : public testing::Test {
protected:
    // A failed ASSERT here keeps the test's body from running, so no test works on a record that
    // did not open.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        // Stands in for the real message box: the request is noted and answered at once. A box
        // shown for real would stop the test until somebody clicked it.
        setMessageBoxHandlerForTesting([this](const MessageRequest& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    // The handler is shared by the whole program and holds `this`; left in place it would point
    // into a destroyed fixture once the test is over.
    void TearDown() override { setMessageBoxHandlerForTesting({}); }

    // The answers on days with growing gaps (the last `daysAgo` days ago, the
    // one before 3 days earlier, then one day more each), so that three fast
    // first tries make a fact sure.
    void give(qint64 child, Operation kind, int row, int number, std::initializer_list<Outcome> results,
        int ms = 1500, int daysAgo = 0)
    {
        // Counts down to the last answer. For three results `before` runs 2, 1, 0 and the days ago
        // are 4, 3, 0; for four they are 5, 4, 3, 0. With `daysAgo` 1, three results fall 5, 4 and
        // 1 days back. A single result falls exactly on `daysAgo`. The results are therefore
        // listed and appended oldest first.
        int before = int(results.size()) - 1;
        for (Outcome result : results) {
            const int days = daysAgo + (before == 0 ? 0 : 2 + before);
            // A refused answer ends give() only, not the calling test, which goes on with the
            // answers recorded so far but is marked as failed.
            ASSERT_TRUE(record.append(
                child, RecordedAnswer { Fact { kind, row, number }, result, ms, Noon.addDays(-days) }));
            --before;
        }
    }

    // Declared before the record, whose path is made from it. Members are destroyed in reverse, so
    // the record goes before the folder and its file are deleted.
    QTemporaryDir folder;
    PracticeRecord record { folder.filePath(QStringLiteral("fortschritt.sqlite")) };
    // Grows over the whole test. A test that counts boxes in several steps clears it in between.
    std::vector<MessageRequest> boxes;
    // Read when a box comes up, not when the handler is set, so a test can change it before the
    // call it is meant for.
    MessageAnswer answer = MessageAnswer::Yes;
};

// Reads the colour from a picture of the widget, so it tests what is painted and not what the grid
// believes about the fact.
QColor cellColour(FactGrid* grid, int row, int number)
{
    const QImage image = grid->grab().toImage();
    // Off the centre, away from the number drawn in the cell.
    const QPoint corner = grid->cellRect(row, number).topLeft() + QPoint(3, 3);
    // cellRect() speaks in logical pixels, the image in device pixels. At a ratio of 2 the point
    // (33, 63) is pixel (66, 126); without the factor another cell could be read on a scaled
    // screen.
    return image.pixelColor(corner * image.devicePixelRatio());
}

struct CellCase {
    Operation kind;
    int row;
    int number;
    FactState state;
};

// One fact for each rule that decides a state: speed, number of answers, the last outcome and an
// old miss followed by good answers. The cases without answers show that New is what remains.
TEST_F(ProgressDialogsTest, MapColoursEachCellByItsFactsState)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    // The dialog opens on the current child, so Anna is chosen explicitly; the check of
    // shownChild() below depends on it.
    record.setCurrentChild(anna);
    give(anna, Times, 7, 8, { First, First, First }, 1200); // sure
    give(anna, Times, 7, 9, { First, First, First }, 4500); // right but slow
    give(anna, Times, 7, 3, { First }); // only one answer so far
    give(anna, Times, 3, 7, { First, Retry }); // retried the last time
    give(anna, Divide, 6, 4, { Solved, First, First, First }, 900); // the old miss no longer counts
    give(anna, Divide, 10, 9, { First, First, Solved });
    // Another child's answers never colour Anna's map.
    const qint64 ben = *record.addChild(QStringLiteral("Ben"));
    give(ben, Times, 5, 5, { First, First, First }, 800);

    MasteryMapDialog dialog(record, Today);
    dialog.show();
    ASSERT_EQ(dialog.shownChild(), anna);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fortschritt – Anna"));
    const CellCase cases[] = {
        { Times, 7, 8, FactState::Sure },
        { Times, 7, 9, FactState::AlmostSure },
        { Times, 7, 3, FactState::AlmostSure },
        { Times, 3, 7, FactState::Practise },
        { Times, 5, 5, FactState::New },
        { Times, 8, 7, FactState::New }, // 7 × 8 answered, 8 × 7 is a fact of its own
        { Divide, 6, 4, FactState::Sure },
        { Divide, 10, 9, FactState::Practise },
        { Divide, 7, 8, FactState::New },
    };
    // A table with EXPECT, not ASSERT, so one wrong colour does not hide the others. The message
    // names the kind, row and number of the cell that failed.
    for (const CellCase& c : cases)
        EXPECT_EQ(cellColour(dialog.grid(c.kind), c.row, c.number), stateColour(c.state))
            << int(c.kind) << " row " << c.row << " number " << c.number;

    // The same dialog is switched to the other child. 5 × 5 and 7 × 8 swap their states, which
    // fails if cells keep colours from the child shown before.
    dialog.showChild(ben);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fortschritt – Ben"));
    EXPECT_EQ(cellColour(dialog.grid(Times), 5, 5), stateColour(FactState::Sure));
    EXPECT_EQ(cellColour(dialog.grid(Times), 7, 8), stateColour(FactState::New));
}

TEST_F(ProgressDialogsTest, HoveringOrFocusingACellTellsItsHistory)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    // The three answers fall 5, 4 and 1 days before Today, so the last is "gestern". Two are First
    // and each took 2400 ms, giving "2-mal richtig" and "2,4 s".
    give(anna, Times, 7, 8, { First, Retry, First }, 2400, 1);
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    FactGrid* grid = dialog.grid(Times);
    // The fact is stored as row 7, number 8 but read out as "8 × 7": the number comes first and
    // the row second. That is why Right, one number further in the same row, leads to "9 × 7".
    QTest::mouseMove(grid, grid->cellRect(7, 8).center());
    EXPECT_EQ(dialog.historyLine(),
        QStringLiteral(
            "8 × 7: 3-mal gefragt, zuletzt gestern, 2-mal richtig beim ersten Versuch, im Mittel 2,4 s"));
    // From the keyboard the arrows move on from the cell picked last.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(dialog.historyLine(), QStringLiteral("9 × 7: noch nie gefragt"));
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_TRUE(dialog.historyLine().startsWith(QStringLiteral("8 × 7: 3-mal gefragt")));
}

// Rows 1 to 10 have bars; rows beyond that are told as lines of text, and only those with answers
// appear. Row 100 is listed although none of its facts is sure, because it has been asked.
TEST_F(ProgressDialogsTest, RowBarsAndOtherRowsCountSureFacts)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    for (int number = 1; number <= 5; ++number)
        give(anna, Times, 2, number, { First, First, First }, 1000);
    give(anna, Times, 13, 4, { First, First, First }, 1000);
    give(anna, Divide, 100, 2, { Solved });
    MasteryMapDialog dialog(record, Today);
    const QList<RowShare>& shares = dialog.bars(Times)->shares();
    // The list starts at row 1, so index 1 is row 2 with its five sure facts and index 2 is the
    // untouched row 3.
    ASSERT_EQ(shares.size(), 10);
    EXPECT_EQ(shares[1].sure, 5);
    EXPECT_EQ(shares[1].facts, 10);
    EXPECT_EQ(shares[2].sure, 0);
    EXPECT_EQ(ShareBars::countText(shares[1]), QStringLiteral("5/10"));
    // The totals differ by kind: a row has ten facts for multiplication and nine for division,
    // hence "von 10" and "von 9".
    EXPECT_EQ(dialog.otherRowLines(),
        QStringList({ QStringLiteral("13er-Reihe mal: 1 von 10 sicher"),
            QStringLiteral("100er-Reihe geteilt: 0 von 9 sicher") }));
}

// Where a row's bar stands in the dialog, against the row's cells.
struct BarPlace {
    QRect bar;
    QRect firstCell;
    QRect lastCell;
};

// Grid and bars are separate widgets, each with its own origin, so their rectangles cannot be
// compared directly. mapTo() moves the corners into the dialog's coordinates and leaves the sizes
// alone. The dialog has to be laid out before the call, or the positions mean nothing.
BarPlace placeOf(MasteryMapDialog& dialog, Operation kind, int row)
{
    FactGrid* grid = dialog.grid(kind);
    ShareBars* bars = dialog.bars(kind);
    const QRect bar = bars->barRect(row);
    const QRect first = grid->cellRect(row, 1);
    const QRect last = grid->cellRect(row, grid->numbers());
    return { QRect(bars->mapTo(&dialog, bar.topLeft()), bar.size()),
        QRect(grid->mapTo(&dialog, first.topLeft()), first.size()),
        QRect(grid->mapTo(&dialog, last.topLeft()), last.size()) };
}

TEST_F(ProgressDialogsTest, EachRowsBarStandsAtTheRightEndOfThatRow)
{
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    // Lets the pending layout run, so the widgets have their final places before they are
    // measured.
    QApplication::processEvents();
    for (Operation kind : { Times, Divide }) {
        for (int row = 1; row <= 10; ++row) {
            const BarPlace place = placeOf(dialog, kind, row);
            ASSERT_FALSE(place.bar.isEmpty()) << int(kind) << " row " << row;
            // Within the row's height, right of its last cell and close to it.
            EXPECT_GE(place.bar.top(), place.firstCell.top()) << int(kind) << " row " << row;
            EXPECT_LE(place.bar.bottom(), place.firstCell.bottom()) << int(kind) << " row " << row;
            // QRect::right() is the last pixel inside the rectangle: a cell from 300 with width 30
            // ends at 329, so a bar starting at 330 passes. The next check keeps the gap below one
            // cell, so that the bar still reads as part of its row.
            EXPECT_GT(place.bar.left(), place.lastCell.right()) << int(kind) << " row " << row;
            EXPECT_LT(place.bar.left() - place.lastCell.right(), FactGrid::CellSize)
                << int(kind) << " row " << row;
        }
    }
    // The Teilen grid with its bars stands right of the Einmaleins bars.
    EXPECT_GT(placeOf(dialog, Divide, 1).firstCell.left(), placeOf(dialog, Times, 1).bar.right());
}

// Samples the painted bar just before and just after the point where the filled part should end,
// so a bar that is too short fails as well as one that is too long.
TEST_F(ProgressDialogsTest, ARowsBarIsFilledByItsShareOfSureFacts)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    for (int number = 1; number <= 5; ++number)
        give(anna, Times, 8, number, { First, First, First }, 1000);
    give(anna, Times, 8, 6, { Retry, First }, 1000); // practised, not sure
    // Nine sure facts are the whole row for division, so its share is 1.0 and not 0.9.
    for (int number = 1; number <= 9; ++number)
        give(anna, Divide, 3, number, { First, First, First }, 1000);
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    QApplication::processEvents();

    struct Case {
        Operation kind;
        int row;
        double sure; // share of the bar's length
    };
    const Case cases[] = { { Times, 8, 0.5 }, { Times, 7, 0.0 }, { Divide, 3, 1.0 }, { Divide, 8, 0.0 } };
    const QColor sure = stateColour(FactState::Sure);
    for (const Case& c : cases) {
        ShareBars* bars = dialog.bars(c.kind);
        const QImage image = bars->grab().toImage();
        const QRect bar = bars->barRect(c.row);
        // The middle height keeps the samples away from the bar's upper and lower edges.
        const int middle = bar.center().y();
        auto colourAt = [&](int x) { return image.pixelColor(QPoint(x, middle) * image.devicePixelRatio()); };
        // For a bar 40 wide and a share of 0.5 the edge is 20 from the left: the pixel at 18 must
        // have the sure colour, the one at 22 must not. Two pixels of distance leave room for
        // rounding. If the practised fact 8 × 6 counted too, the share would be 0.6 and the pixel
        // at 22 would be filled.
        const int edge = bar.left() + int(bar.width() * c.sure);
        // An empty bar has nothing filled before the edge, and a full one has nothing left after
        // it, so each of these takes one check only; the other sample would lie outside the bar.
        if (c.sure > 0) {
            EXPECT_EQ(colourAt(edge - 2), sure) << int(c.kind) << " row " << c.row;
        }
        if (c.sure < 1) {
            EXPECT_NE(colourAt(edge + 2), sure) << int(c.kind) << " row " << c.row;
        }
    }
}

// Looking at the map must not write to the record. "Kind" is only a label in the choice here,
// which the empty children() and currentChild() prove after the dialog is open.
TEST_F(ProgressDialogsTest, WithNobodySetUpTheMapIsOfKindAndCreatesNoChild)
{
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("childChoice"));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->currentText(), QStringLiteral("Kind"));
    EXPECT_EQ(choice->count(), 1);
    EXPECT_FALSE(choice->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fortschritt – Kind"));
    EXPECT_FALSE(dialog.shownChild());
    EXPECT_TRUE(record.children().isEmpty());
    EXPECT_FALSE(record.currentChild());

    // Once answers are recorded, "Kind" is a child of the record and its map.
    const qint64 kind = *record.currentOrDefaultChild();
    give(kind, Times, 7, 8, { First });
    MasteryMapDialog later(record, Today);
    auto* laterChoice = later.findChild<QComboBox*>(QStringLiteral("childChoice"));
    EXPECT_EQ(laterChoice->currentText(), QStringLiteral("Kind"));
    EXPECT_EQ(laterChoice->count(), 1);
    EXPECT_EQ(later.shownChild(), kind);
}

// Calls printMap() directly with a ready printer, so the page is drawn without any print dialog.
TEST_F(ProgressDialogsTest, MapPrintsToAPdfFile)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    give(anna, Times, 7, 8, { First });
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = folder.filePath(QStringLiteral("karte.pdf"));
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(dialog.printMap(printer));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF begins with these five bytes. The size check after it catches a file that has a header
    // but hardly any content.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 1000);
}

TEST_F(ProgressDialogsTest, ExportSavesTheShownChildsAnswersAndPrintWritesThePage)
{
    // Anna's answer is there only to be left out: the export has to follow the child shown in the
    // dialog.
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    const qint64 ben = *record.addChild(QStringLiteral("Ben/Bo"));
    give(anna, Times, 7, 8, { First });
    give(ben, Divide, 3, 4, { Solved, Retry });
    // The file and the printer the test chooses.
    const QString exportTo = folder.filePath(QStringLiteral("ben.csv"));
    QString suggested;
    QString printTo;
    ScriptedDialogRunner dialogs;
    // The scripts hold the local variables by reference, so these must outlive the runner and the
    // dialog, and a later change to them changes what the next dialog answers. The suggestion is
    // read before selectFile() replaces it.
    dialogs.answer<QFileDialog>([&](QFileDialog& chooser) {
        EXPECT_EQ(chooser.acceptMode(), QFileDialog::AcceptSave);
        suggested = chooser.selectedFiles().value(0);
        chooser.selectFile(exportTo);
        return int(QDialog::Accepted);
    });
    // One script plays both outcomes: while `printTo` is empty the dialog is cancelled, and once a
    // path is set it accepts. The printer has to be told its format and file here, before the
    // dialog returns, because printing starts from it afterwards.
    dialogs.answer<QPrintDialog>([&](QPrintDialog& chooser) {
        if (printTo.isEmpty())
            return int(QDialog::Rejected);
        chooser.printer()->setOutputFormat(QPrinter::PdfFormat);
        chooser.printer()->setOutputFileName(printTo);
        return int(QDialog::Accepted);
    });
    MasteryMapDialog dialog(record, Today, dialogs);
    dialog.show();
    dialog.showChild(ben);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    // A slash in the name cannot stand in a file name.
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/Fortschritt Ben_Bo.csv"))) << suggested.toStdString();
    QFile csv(exportTo);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Lines end in "\r\n", so splitting at '\n' leaves a '\r' at the end of each line and an empty
    // piece after the last one.
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    // The first three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
    // the encoding of the umlauts.
    EXPECT_EQ(lines[0], "\xEF\xBB\xBFKind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden\r");
    // Inside the file the name keeps its slash; only the suggested file name replaces it. The time
    // after the name is not compared. The rows come oldest first: Solved three days ago, then
    // Retry today.
    EXPECT_TRUE(lines[1].startsWith("Ben/Bo;")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(";geteilt;3;4;Lösung gezeigt;1500\r")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(";geteilt;3;4;richtig beim zweiten Versuch;1500\r"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines.size() == 3 || lines[3].isEmpty()) << "Anna's answer is not Ben's";
    // It says where the file went, and the keyboard is back on the button.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Die Antworten von Ben/Bo sind gespeichert in:\n") + exportTo);
    EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("exportButton")));
    boxes.clear();

    // Cancelled: nothing printed; chosen: a PDF.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("printButton")), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("ben.pdf"))));
    printTo = folder.filePath(QStringLiteral("ben.pdf"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("printButton")), Qt::LeftButton);
    // The runner notes every dialog in the order it ran. Two print dialogs show that the cancelled
    // one was really asked and did not simply fail to open.
    EXPECT_EQ(dialogs.ran,
        QStringList({ QStringLiteral("QFileDialog"), QStringLiteral("QPrintDialog"),
            QStringLiteral("QPrintDialog") }));
    QFile pdf(printTo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(boxes.empty());
}

// "Übersicht ...": the shown child's facts, one line each; a file that
// cannot be written is told with its name, and nothing else is left.
TEST_F(ProgressDialogsTest, OverviewIsExportedAndAFailedExportIsTold)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    const qint64 ben = *record.addChild(QStringLiteral("Ben"));
    give(anna, Times, 7, 8, { First });
    give(ben, Divide, 3, 4, { Solved, Retry });
    QString exportTo = folder.filePath(QStringLiteral("ben.csv"));
    QString caption;
    ScriptedDialogRunner dialogs;
    // Takes `exportTo` by reference: the second export below goes to another place although the
    // script is the same.
    dialogs.answer<QFileDialog>([&](QFileDialog& chooser) {
        caption = chooser.windowTitle();
        chooser.selectFile(exportTo);
        return int(QDialog::Accepted);
    });
    MasteryMapDialog dialog(record, Today, dialogs);
    dialog.show();
    dialog.showChild(ben);
    auto* overview = dialog.findChild<QPushButton*>(QStringLiteral("overviewButton"));
    ASSERT_NE(overview, nullptr);
    QTest::mouseClick(overview, Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Übersicht exportieren"));
    QFile csv(exportTo);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // Header, one line for Ben's single fact, and the empty piece after the last line break. His
    // two answers belong to the same fact and so share one line.
    ASSERT_EQ(lines.size(), 3);
    // Compares the end only, which leaves open what stands before "Kind" at the start of the file.
    EXPECT_TRUE(
        lines[0].endsWith("Kind;Aufgabe;Stand;Antworten;Richtig beim ersten Versuch;Zuletzt geübt;Fällig\r"));
    // Row 3 and number 4 are asked as a division of their product: 3 · 4 = 12, so "12 : 3". Two
    // answers were given and none was right at the first try.
    EXPECT_TRUE(lines[1].startsWith("Ben;12 : 3;üben;2;0;")) << lines[1].toStdString();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Die Übersicht von Ben ist gespeichert in:\n") + exportTo);
    EXPECT_EQ(QApplication::focusWidget(), overview);

    boxes.clear();
    // The folder does not exist, so the file cannot be created there. The box has to give the
    // whole path and the reason, and the export must not create anything on the way.
    exportTo = folder.filePath(QStringLiteral("no/such/folder.csv"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
        QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: der Ordner fehlt.").arg(exportTo));
    EXPECT_FALSE(QFile::exists(exportTo));
    EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("exportButton")));
}

// The children dialog over the record, with the names the test types into
// its name box; the removal question is answered by `removal`.
class ChildrenDialogTest : public ProgressDialogsTest {
protected:
    // The base comes first, since it opens the record and sets the box handler. The two scripts
    // added here read `typed` and `removal` when a question comes up, so a test may set them at
    // any point before that.
    void SetUp() override
    {
        ProgressDialogsTest::SetUp();
        dialogs.answer<QInputDialog>([this](QInputDialog& box) {
            // An empty queue means cancel. A dialog that asks again after a bad name therefore
            // comes to an end instead of asking forever.
            if (typed.empty())
                return int(QDialog::Rejected);
            // Copied before pop_front(), which destroys the front element.
            const std::optional<QString> name = typed.front();
            typed.pop_front();
            if (!name)
                return int(QDialog::Rejected);
            box.setTextValue(*name);
            return int(QDialog::Accepted);
        });
        dialogs.answer<RemoveChildDialog>([this](RemoveChildDialog& question) {
            // Shown first, because the tests press keys and buttons in it as a person would.
            // Without a `removal` the answer is no, so a test that sets none cannot lose a child
            // by accident.
            question.show();
            return removal ? removal(question) : int(QDialog::Rejected);
        });
    }
    // Boxes' texts in order.
    QStringList told() const
    {
        QStringList texts;
        for (const MessageRequest& box : boxes)
            texts << box.text;
        return texts;
    }
    ScriptedDialogRunner dialogs;
    // One entry for each time the name box opens; std::nullopt is a cancelled box, unlike an empty
    // or blank text, which is a name given and refused.
    std::deque<std::optional<QString>> typed;
    // Plays the person in front of the removal question; its return value becomes the dialog's
    // result.
    std::function<int(RemoveChildDialog&)> removal;
};

TEST_F(ChildrenDialogTest, ChildrenAreAddedRenamedAndChosenWithAnyName)
{
    ChildrenDialog dialog(record, dialogs);
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("classNote")));
    // Each addChild() takes one name from the queue. The order of the lines is the order of
    // adding, not of the alphabet: "Mia" later stays below "Zoë".
    typed = { QStringLiteral("  Zoë  "), QStringLiteral("Łukasz 李") };
    dialog.addChild();
    dialog.addChild();
    // The first child set up practises; names are kept as typed, trimmed.
    EXPECT_EQ(
        dialog.lines(), QStringList({ QStringLiteral("Zoë (übt jetzt)"), QStringLiteral("Łukasz 李") }));

    // A name taken already is told, and the name can be typed again.
    typed = { QStringLiteral("Zoë"), QStringLiteral("Mia") };
    dialog.selectRow(1);
    // Takes both names: "Zoë" clashes and brings one box, then "Mia" is accepted. Rows count from
    // 0, so row 1 is the second child.
    dialog.renameChild();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Ein Kind mit diesem Namen gibt es schon."));
    EXPECT_EQ(dialog.lines(), QStringList({ QStringLiteral("Zoë (übt jetzt)"), QStringLiteral("Mia") }));

    dialog.selectRow(1);
    dialog.chooseChild();
    EXPECT_EQ(dialog.lines(), QStringList({ QStringLiteral("Zoë"), QStringLiteral("Mia (übt jetzt)") }));
    EXPECT_EQ(record.findChild(*record.currentChild())->name, QStringLiteral("Mia"));

    // Cancelled or blank: nothing changes.
    typed = { std::nullopt };
    dialog.addChild();
    // The blank name is refused and asked for again; by then the queue is empty, which cancels.
    // The count stays at the two children added before.
    typed = { QStringLiteral("   ") };
    dialog.addChild();
    EXPECT_EQ(record.children().size(), 2);
}

// A bad name costs one box and one more question, never the whole action. The clash cases also
// show that names are compared without regard to capitals or to how an accent is encoded.
TEST_F(ChildrenDialogTest, ANameThatCannotBeTakenIsToldAndAskedAgain)
{
    record.addChild(QStringLiteral("Mia"));
    // Here é is a single character, while the case below spells it as E followed by a combining
    // accent. Compared character by character the two would differ, and the same name could be
    // taken twice.
    record.addChild(QString::fromUtf8("Jos\u00e9"));
    // 41 characters, one more than allowed, so an error of one in the limit would show.
    const QString tooLong = QStringLiteral("Maximiliane-Josephine-Friederike-Charlott");
    struct Case {
        QString typed;
        QString told;
    };
    const Case cases[] = {
        { QStringLiteral("   "), QStringLiteral("Bitte geben Sie einen Namen ein.") },
        { tooLong, QStringLiteral("Ein Name darf höchstens 40 Zeichen lang sein.") },
        { QStringLiteral("mia"), QStringLiteral("Ein Kind mit diesem Namen gibt es schon.") },
        { QString::fromUtf8("JOSE\u0301"), QStringLiteral("Ein Kind mit diesem Namen gibt es schon.") },
    };
    ChildrenDialog dialog(record, dialogs);
    for (const Case& c : cases) {
        boxes.clear();
        // Told, then asked again: the second name is taken.
        typed = { c.typed, QStringLiteral("Lena") };
        dialog.addChild();
        EXPECT_EQ(told(), QStringList { c.told }) << c.typed.toStdString();
        // An empty queue proves that the box opened twice: once for the bad name and once for
        // "Lena".
        EXPECT_TRUE(typed.empty()) << c.typed.toStdString();
        EXPECT_EQ(record.children().size(), 3) << c.typed.toStdString();
        // Takes "Lena" out again, so that the next case starts with two children and the name is
        // free once more.
        ASSERT_TRUE(record.removeChild(record.children().last().id));
    }
    // Renaming a child to its own name in other letters is no clash.
    dialog.selectRow(0);
    typed = { QStringLiteral("MIA") };
    boxes.clear();
    dialog.renameChild();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(record.children().first().name, QStringLiteral("MIA"));
}

// The record was never opened, so no name can be stored, however good it is. Asking again would
// not help, which is why the second "Mia" has to remain in the queue.
TEST_F(ChildrenDialogTest, ANameTheRecordCannotKeepIsToldAndNotAskedAgain)
{
    PracticeRecord closed(folder.filePath(QStringLiteral("nie-geoeffnet.sqlite")));
    ChildrenDialog dialog(closed, dialogs);
    typed = { QStringLiteral("Mia"), QStringLiteral("Mia") };
    dialog.addChild();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Der Name kann nicht gespeichert werden."));
    EXPECT_EQ(typed.size(), 1u) << "asked once only";
    EXPECT_TRUE(dialog.lines().isEmpty());
}

// A failed save is told, but the child picked still practises: currentChild() gives Ben although
// the choice could not be written.
TEST_F(ChildrenDialogTest, AChoiceTheRecordCannotKeepIsToldAndHoldsForThisProgram)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    const qint64 ben = *record.addChild(QStringLiteral("Ben"));
    record.setCurrentChild(anna);
    // Comes after Anna has been chosen, so that her choice is still stored and just the change to
    // Ben is refused.
    ASSERT_TRUE(refuseSettingsWrites(record.filePath()));
    ChildrenDialog dialog(record, dialogs);
    dialog.selectRow(1);
    dialog.chooseChild();
    EXPECT_EQ(told(), QStringList { QStringLiteral("Die Auswahl kann nicht gespeichert werden.") });
    EXPECT_EQ(record.currentChild(), ben);
    EXPECT_EQ(dialog.lines(), QStringList({ QStringLiteral("Anna"), QStringLiteral("Ben (übt jetzt)") }));
}

// Anna was added first and practises by default, so Ben as the current child can only come from
// the key. Return must choose and yet leave the dialog open.
TEST_F(ChildrenDialogTest, EnterChoosesTheHighlightedChild)
{
    record.addChild(QStringLiteral("Anna"));
    const qint64 ben = *record.addChild(QStringLiteral("Ben"));
    ChildrenDialog dialog(record, dialogs);
    dialog.show();
    dialog.list()->setFocus();
    dialog.selectRow(1);
    QTest::keyClick(dialog.list(), Qt::Key_Return);
    EXPECT_EQ(record.currentChild(), ben);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ChildrenDialogTest, RemovalSaysWhatGoesAndNeedsTheNameTyped)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    record.addChild(QStringLiteral("Ben"));
    // Spreads the answers over the facts: i = 57 gives row 8, number 6, and after 100 answers the
    // facts repeat. The seconds keep the times apart. The count is above 1000 so that the dot in
    // "1.234" is tested as well.
    for (int i = 0; i < 1234; ++i)
        ASSERT_TRUE(record.append(anna,
            RecordedAnswer { Fact { Times, 1 + i % 10, 1 + i / 10 % 10 }, First, 1000, Noon.addSecs(i) }));
    ChildrenDialog dialog(record, dialogs);
    dialog.selectRow(0);

    // Enter and Escape both keep the child, whatever was typed.
    struct Refusal {
        QString typed;
        Qt::Key key;
    };
    const Refusal refusals[] = { { QString(), Qt::Key_Escape }, { QStringLiteral("Anna"), Qt::Key_Escape },
        { QStringLiteral("Anna"), Qt::Key_Return }, { QStringLiteral("Ann"), Qt::Key_Return } };
    for (const Refusal& refusal : refusals) {
        // Runs while the question is open. "No" is the default button, so Return ends in a refusal
        // even with the full name typed; the result is handed back as the dialog itself set it.
        removal = [&](RemoveChildDialog& question) {
            EXPECT_EQ(question.findChild<QLabel*>(QStringLiteral("answersGoing"))->text(),
                QStringLiteral("Anna: 1.234 Antworten werden gelöscht."));
            EXPECT_TRUE(question.noButton()->isDefault());
            QStringList lines;
            for (const QLabel* line : question.findChildren<QLabel*>())
                lines << line->text();
            EXPECT_TRUE(
                lines.contains(QStringLiteral("Soll Anna mit dem ganzen Fortschritt entfernt werden?")));
            QTest::keyClicks(question.nameField(), refusal.typed);
            QTest::keyClick(question.nameField(), refusal.key);
            return question.result();
        };
        dialog.removeChild();
        EXPECT_EQ(record.answers(anna).size(), 1234) << refusal.typed.toStdString() << " " << refusal.key;
    }

    // "Ja" is only there for the typed name.
    removal = [](RemoveChildDialog& question) {
        EXPECT_FALSE(question.yesButton()->isEnabled());
        QTest::keyClicks(question.nameField(), QStringLiteral("Ann"));
        EXPECT_FALSE(question.yesButton()->isEnabled());
        QTest::keyClicks(question.nameField(), QStringLiteral("a"));
        EXPECT_TRUE(question.yesButton()->isEnabled());
        QTest::mouseClick(question.yesButton(), Qt::LeftButton);
        return question.result();
    };
    dialog.removeChild();
    EXPECT_FALSE(record.findChild(anna));
    EXPECT_TRUE(record.answers(anna).isEmpty());
    EXPECT_EQ(dialog.lines(), QStringList({ QStringLiteral("Ben (übt jetzt)") }));
}

// The export runs inside the open question and through the same runner, so its file chooser needs
// a script too. Exporting decides nothing: the question is refused afterwards and Anna must still
// be there.
TEST_F(ChildrenDialogTest, RemovalOffersToExportTheAnswersFirst)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    give(anna, Times, 7, 8, { First, Retry });
    const QString exportTo = folder.filePath(QStringLiteral("anna.csv"));
    dialogs.answer<QFileDialog>([&](QFileDialog& chooser) {
        chooser.selectFile(exportTo);
        return int(QDialog::Accepted);
    });
    QString exportedLine;
    removal = [&](RemoveChildDialog& question) {
        QTest::mouseClick(question.exportButton(), Qt::LeftButton);
        // The text is copied now, because the question and its labels are gone once removeChild()
        // returns.
        exportedLine = question.findChild<QLabel*>(QStringLiteral("exportedLine"))->text();
        return int(QDialog::Rejected);
    };
    ChildrenDialog dialog(record, dialogs);
    dialog.removeChild();
    EXPECT_TRUE(exportedLine.contains(exportTo)) << exportedLine.toStdString();
    QFile csv(exportTo);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().count('\n'), 3) << "the header and both answers";
    EXPECT_TRUE(record.findChild(anna));
}

// Three children are needed to see both outcomes: the first removal leaves two and no choice, the
// second leaves one, who is then chosen.
TEST_F(ChildrenDialogTest, RemovingTheChildWhoPractisesLeavesNobodyChosenOrTheOnlyOneLeft)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    const qint64 ben = *record.addChild(QStringLiteral("Ben"));
    const qint64 cleo = *record.addChild(QStringLiteral("Cleo"));
    record.setCurrentChild(cleo);
    // Accepts without typing the name; the rules of the question have their own test, and here
    // only what follows a yes matters.
    removal = [](RemoveChildDialog&) { return int(QDialog::Accepted); };
    ChildrenDialog dialog(record, dialogs);
    dialog.selectRow(2);
    dialog.removeChild();
    // Of two left nobody is taken unasked: the next answer waits for the question.
    EXPECT_FALSE(record.currentChild());
    // Even the call that can create a child gives none here: with children set up it neither makes
    // a new "Kind" nor picks one of them.
    EXPECT_FALSE(record.currentOrDefaultChild());
    EXPECT_EQ(dialog.lines(), QStringList({ QStringLiteral("Anna"), QStringLiteral("Ben") }));
    EXPECT_TRUE(boxes.empty());

    // With one left that one practises, and the dialog says so.
    dialog.selectRow(0);
    dialog.removeChild();
    EXPECT_FALSE(record.findChild(anna));
    EXPECT_EQ(record.currentChild(), ben);
    EXPECT_EQ(told(), QStringList { QStringLiteral("Ab jetzt übt Ben.") });
    EXPECT_EQ(dialog.lines(), QStringList({ QStringLiteral("Ben (übt jetzt)") }));
}

// One child needs no question, two or more do. The child highlighted at first is the one with the
// newest answer, not the current one.
TEST_F(ProgressDialogsTest, WhoPractisesIsAskedFromTwoChildrenAndEnterTakesTheLastOneWhoPractised)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    EXPECT_FALSE(WhoPractisesDialog::isNeeded(record));
    const qint64 ben = *record.addChild(QStringLiteral("Ben"));
    const qint64 cleo = *record.addChild(QStringLiteral("Cleo"));
    EXPECT_TRUE(WhoPractisesDialog::isNeeded(record));
    record.setCurrentChild(anna);
    // Single answers, so they fall exactly 3, 1 and 2 days ago. Ben is the latest, while Anna is
    // the current child; the two rules would give different names.
    give(anna, Times, 2, 2, { First }, 1000, 3);
    give(ben, Times, 2, 2, { First }, 1000, 1);
    give(cleo, Times, 2, 2, { First }, 1000, 2);

    WhoPractisesDialog dialog(record);
    dialog.show();
    EXPECT_EQ(dialog.chosenChild(), ben);
    QTest::keyClick(dialog.list(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.currentChild(), ben);

    // Escape keeps the child chosen before, and its button says so.
    WhoPractisesDialog again(record);
    again.show();
    EXPECT_EQ(again.keepButton()->text(), QStringLiteral("Ben übt weiter"));
    // Moves the highlight away from Ben first, so that Escape is seen to drop the highlighted
    // child and not merely to confirm the same one.
    QTest::keyClick(again.list(), Qt::Key_Down);
    QTest::keyClick(again.list(), Qt::Key_Escape);
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(record.currentChild(), ben);

    // With nobody chosen, Escape records nobody, and says that.
    record.removeChild(ben);
    // Removing Ben leaves Anna and Cleo with nobody chosen, the state in which the button can name
    // no child.
    WhoPractisesDialog unchosen(record);
    unchosen.show();
    EXPECT_EQ(unchosen.keepButton()->text(), QStringLiteral("Ohne Aufzeichnung üben"));
    QTest::keyClick(unchosen.list(), Qt::Key_Escape);
    EXPECT_FALSE(record.currentChild());
}

// A home child and a class with a child of the same name; the record offers the class's.
QList<qint64> setUpClass(PracticeRecord& record, qint64& homeAnna)
{
    // The home child has to exist and be chosen before the switch to the class; a test later
    // switches back and expects this choice unchanged.
    homeAnna = *record.addChild(QStringLiteral("Anna"));
    record.setCurrentChild(homeAnna);
    // The id is 0 because the record gives its own; the class id is what tells a child of the
    // class from a home child with the same name.
    const auto classChild = [](const char* id, const char* name) {
        return Child { 0, QString::fromUtf8(name), {}, QUuid::fromString(QLatin1String(id)) };
    };
    record.mirrorClassChildren({ classChild("7a6b5c4d-1111-4e2f-8a9b-0c1d2e3f4a5b", "Ben"),
        classChild("7a6b5c4d-2222-4e2f-8a9b-0c1d2e3f4a5b", "Anna") });
    record.setChildrenFromClass(true);
    // Read after the switch, so these are the ids of the class's children. Anna comes before Ben
    // although Ben is mirrored first: index 0 is Anna and index 1 is Ben.
    QList<qint64> ids;
    for (const Child& child : record.children())
        ids << child.id;
    return ids;
}

// The texts in the order of the rows, so one comparison checks both names and order.
QStringList listed(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// At home the last child to practise is offered; with a class nobody is, so that answers do not go
// to the wrong child by a careless Enter. The home Anna must not appear in the list either.
TEST_F(ProgressDialogsTest, WithAClassTheQuestionListsTheClassAndWaitsForAName)
{
    qint64 homeAnna = 0;
    const QList<qint64> classIds = setUpClass(record, homeAnna);
    ASSERT_EQ(classIds.size(), 2);
    const qint64 ben = classIds[1];
    // Ben practised here last; the child at the PC now may be anybody.
    give(ben, Times, 2, 2, { First }, 1000, 1);
    EXPECT_TRUE(WhoPractisesDialog::isNeeded(record));

    WhoPractisesDialog dialog(record);
    dialog.show();
    const auto* waiting = dialog.findChild<QLabel*>(QStringLiteral("waitingNote"));
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_EQ(listed(dialog.list()), (QStringList { QStringLiteral("Anna"), QStringLiteral("Ben") }));
    EXPECT_EQ(dialog.keepButton()->text(), QStringLiteral("Ohne Aufzeichnung üben"));
    EXPECT_FALSE(dialog.chosenChild());
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(dialog.list(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter takes nobody unasked";
    // A child picks a name by its first letter; with nothing chosen an arrow
    // key chooses the name it stands on, the first one at first.
    QTest::keyClicks(dialog.list(), QStringLiteral("b"));
    EXPECT_EQ(dialog.chosenChild(), ben);
    // Takes away the selection but leaves the current row on Ben. Up must therefore choose Ben
    // himself; an ordinary list would move on to Anna.
    dialog.list()->clearSelection();
    QTest::keyClick(dialog.list(), Qt::Key_Up);
    EXPECT_EQ(dialog.chosenChild(), ben);
    dialog.list()->clearSelection();
    // Now there is no current row either, and NoUpdate keeps this call from selecting anything.
    // Down then has to begin at the first name.
    dialog.list()->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    QTest::keyClick(dialog.list(), Qt::Key_Down);
    EXPECT_EQ(dialog.chosenChild(), classIds[0]);
    dialog.list()->clearSelection();

    // The class's list arrives while the question is open: the name chosen stays.
    QTest::mouseClick(dialog.list()->viewport(), Qt::LeftButton, {},
        dialog.list()->visualItemRect(dialog.list()->item(1)).center());
    ASSERT_EQ(dialog.chosenChild(), ben);
    // Ben comes with his old class id and stays the same child with the same local id; Anna is no
    // longer in the class and Aaron is new. The choice has to follow the child through the rebuilt
    // list.
    record.mirrorClassChildren({ Child { 0, QStringLiteral("Ben"), {}, record.findChild(ben)->classId },
        Child { 0, QStringLiteral("Aaron"), {}, QUuid::createUuid() } });
    dialog.showChildren();
    EXPECT_EQ(listed(dialog.list()), (QStringList { QStringLiteral("Aaron"), QStringLiteral("Ben") }));
    EXPECT_EQ(dialog.chosenChild(), ben);
    EXPECT_TRUE(ok->isEnabled());
    QTest::keyClick(dialog.list(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.currentChild(), ben);
    // Home and class each keep their own current child, so choosing Ben in the class has not
    // replaced Anna at home.
    record.setChildrenFromClass(false);
    EXPECT_EQ(record.currentChild(), homeAnna) << "the home choice is untouched";
}

// Before the class's list has ever come the question is asked all the same
// and says what it waits for; the list fills it when it comes.
TEST_F(ProgressDialogsTest, WithAClassWhoseListHasNotComeTheQuestionSaysItWaits)
{
    // Nothing has been mirrored yet, so there are no children at all. The question is needed
    // nevertheless, other than at home, where it takes two.
    record.setChildrenFromClass(true);
    EXPECT_TRUE(WhoPractisesDialog::isNeeded(record));
    WhoPractisesDialog dialog(record);
    dialog.show();
    const auto* waiting = dialog.findChild<QLabel*>(QStringLiteral("waitingNote"));
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_EQ(waiting->text(), QStringLiteral("Zumo wartet noch auf die Kinder der Klasse."));
    EXPECT_EQ(dialog.list()->count(), 0);
    QTest::keyClick(dialog.list(), Qt::Key_Down);
    EXPECT_FALSE(dialog.chosenChild());
    ASSERT_TRUE(record.mirrorClassChildren({ Child { 0, QStringLiteral("Mia"), {}, QUuid::createUuid() } }));
    // The open dialog is told to read the record again; the note then gives way to the names.
    dialog.showChildren();
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_EQ(listed(dialog.list()), QStringList { QStringLiteral("Mia") });
}

// The dots of a capital umlaut stand above the letters' height: a row as high
// as the font's line cut them off at its top edge, and "Ömer" read as "Omer".
// A name shown whole leaves its row's edges blank.
TEST_F(ChildrenDialogTest, BothListsOfNamesShowTheDotsOfACapitalUmlaut)
{
    ASSERT_TRUE(record.mirrorClassChildren({ Child { 0, QStringLiteral("Ömer"), {}, QUuid::createUuid() },
        Child { 0, QStringLiteral("Åsa"), {}, QUuid::createUuid() } }));
    record.setChildrenFromClass(true);
    WhoPractisesDialog question(record);
    ChildrenDialog children(record, dialogs);
    // Both dialogs name their list "childList", so one loop serves them. The casts are needed
    // because the braces must hold one type.
    for (QDialog* dialog : { static_cast<QDialog*>(&question), static_cast<QDialog*>(&children) }) {
        dialog->show();
        auto* names = dialog->findChild<QListWidget*>(QStringLiteral("childList"));
        ASSERT_TRUE(names);
        ASSERT_EQ(names->count(), 2);
        // A selected or current row may be painted with a highlight or a frame right up to its
        // edge, which would look like part of a letter. Both are removed before the picture is
        // taken.
        names->clearSelection();
        names->setCurrentIndex({});
        const QImage shown = names->viewport()->grab().toImage();
        for (int i = 0; i < names->count(); ++i) {
            const QRect row = names->visualItemRect(names->item(i));
            // The background colour is taken from the right end of the row at half height, where
            // these short names do not reach.
            const QRgb blank = shown.pixel(row.right(), row.center().y());
            // QRect::bottom() is the last line inside the row, so these are its outermost pixel
            // lines. ASSERT stops at the first pixel that differs, instead of reporting each one.
            for (const int y : { row.top(), row.bottom() })
                for (int x = row.left(); x <= row.right(); ++x)
                    ASSERT_EQ(shown.pixel(x, y), blank)
                        << names->item(i)->text().toStdString() << " is cut off at y " << y << " in "
                        << dialog->windowTitle().toStdString();
        }
    }
}

TEST_F(ChildrenDialogTest, WithAClassTheChildrenAreTheClassAndManagedElsewhere)
{
    qint64 homeAnna = 0;
    const QList<qint64> classIds = setUpClass(record, homeAnna);
    ChildrenDialog dialog(record, dialogs);
    dialog.show();
    EXPECT_EQ(dialog.lines(), (QStringList { QStringLiteral("Anna"), QStringLiteral("Ben") }));
    const auto* note = dialog.findChild<QLabel*>(QStringLiteral("classNote"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(),
        QStringLiteral("Die Kinder dieser Klasse werden unter „Spezial > Klasse ...“ verwaltet."));
    // The buttons still exist but are hidden, so they are found and then asked whether they can be
    // seen.
    for (const char* name : { "addButton", "renameButton", "removeButton" })
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QLatin1String(name))->isVisible()) << name;
    // The actions are called directly, past the hidden buttons, and must do nothing by themselves.
    // A name is queued for adding and one for renaming; both still waiting shows that no name box
    // opened.
    typed = { QStringLiteral("Cleo"), QStringLiteral("Cleo") };
    dialog.addChild();
    dialog.renameChild();
    dialog.removeChild();
    EXPECT_EQ(dialog.lines(), (QStringList { QStringLiteral("Anna"), QStringLiteral("Ben") }));
    EXPECT_EQ(typed.size(), 2u) << "no name asked for";

    // Choosing who practises stays.
    dialog.selectRow(1);
    dialog.chooseChild();
    EXPECT_EQ(record.currentChild(), classIds[1]);
    EXPECT_EQ(dialog.lines(), (QStringList { QStringLiteral("Anna"), QStringLiteral("Ben (übt jetzt)") }));
}

// Compares for equality with the size hint, so stretching fails as well as squeezing. Bars and
// rows can only stay level while both widgets keep the height they ask for.
TEST_F(ProgressDialogsTest, TheDialogNeverSqueezesTheGridsOrTheirBars)
{
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    QApplication::processEvents();
    for (Operation kind : { Times, Divide }) {
        EXPECT_EQ(dialog.grid(kind)->size(), dialog.grid(kind)->sizeHint());
        EXPECT_EQ(dialog.bars(kind)->size(), dialog.bars(kind)->sizeHint());
    }
}
}
