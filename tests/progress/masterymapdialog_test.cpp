// SPDX-License-Identifier: GPL-3.0-or-later
// The map as a parent's page over a real record: colours that part by
// lightness and carry readable numbers (measured on the painted pixels), the
// other rows with their facts, the page printed as text on A4 (read back
// with pdftotext and pdftoppm), and what the keyboard and assistive tools
// reach.
#include "progress/factgrid.h"
#include "progress/masterymapdialog.h"
#include "progress/sharebars.h"
#include "progress/weekchart.h"

#include "scripteddialogrunner.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr auto Times = Operation::Multiplication;
constexpr auto Divide = Operation::Division;
constexpr auto First = Outcome::RightFirstTry;
constexpr auto Solved = Outcome::Solved;
const QDate Today(2026, 5, 13);

// Relative luminance of an sRGB colour, and the contrast of two.
double luminance(const QColor& colour)
{
    // Channel values are stored on a curve, so they are turned back into amounts of light before
    // they can be added up.
    const auto linear
        = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white has a luminance of 1 and black of 0; green counts most, as
    // the eye sees it brightest.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

// The order of the two doesn't matter. Equal colours give 1, black on white gives 1.05 / 0.05 =
// 21. The added 0.05 also keeps the divisor from being zero.
double contrast(const QColor& a, const QColor& b)
{
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

class MasteryMapDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        anna = *record.addChild(QStringLiteral("Anna"));
        // The dialog is given just the record and the day, so it learns from here whose map to
        // show.
        ASSERT_TRUE(record.setCurrentChild(anna));
    }
    // Records the results in order, a minute apart from 10:00 today. The default time is quick
    // enough for a first try to count as fluent.
    void give(Operation kind, int row, int number, std::initializer_list<Outcome> results, int ms = 1200)
    {
        QDateTime time(Today, QTime(10, 0));
        for (Outcome result : results) {
            ASSERT_TRUE(record.append(anna, RecordedAnswer { Fact { kind, row, number }, result, ms, time }));
            time = time.addSecs(60);
        }
    }

    // Stands before the record so that it is destroyed after it, when the database file is no
    // longer held open.
    QTemporaryDir folder;
    PracticeRecord record { folder.filePath(QStringLiteral("fortschritt.sqlite")) };
    qint64 anna = 0;
};

struct StateCell {
    FactState state;
    int number; // in row 3
};
// From dark to light, in row 3. The order matters: the last loop of the test compares each colour
// with the one before.
const StateCell Cells[] = { { FactState::Sure, 1 }, { FactState::AlmostSure, 2 }, { FactState::Practise, 3 },
    { FactState::New, 4 } };

TEST(MasteryMapColours, StateColoursPartByLightnessAndCarryReadableNumbersAndMarks)
{
    QList<FactSummary> facts;
    for (const StateCell& c : Cells) {
        FactSummary fact;
        fact.fact = Fact { Times, 3, c.number };
        fact.state = c.state;
        facts << fact;
    }
    FactGrid map(Times);
    map.setMap(MasteryMap(facts, {}), Today);
    map.show();
    FactGrid* grid = &map;
    // Cell rectangles are used below as pixel positions in this image, which fits as long as one
    // widget unit is one pixel.
    const QImage image = grid->grab().toImage();
    std::vector<QColor> fills;
    for (const StateCell& c : Cells) {
        SCOPED_TRACE(factStateText(c.state).toStdString());
        const QRect cell = grid->cellRect(3, c.number);
        // Near the bottom left corner, inside the edge and away from both the number in the middle
        // and the mark at the top right.
        const QColor fill = image.pixelColor(cell.bottomLeft() + QPoint(3, -3));
        EXPECT_EQ(fill, stateColour(c.state));
        fills.push_back(fill);
        // The pixel that stands out most from the fill is the ink of the
        // number and the mark; it must be readable on the fill.
        double most = 1;
        // Counted as well as the strongest contrast, so that one stray pixel can't pass for a
        // number.
        int inkPixels = 0;
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
                // The loops leave out the border of the cell, whose line could otherwise be taken
                // for ink.
                const double c2 = contrast(image.pixelColor(x, y), fill);
                most = std::max(most, c2);
                inkPixels += c2 > 3;
            }
        // 4.5 is the usual least contrast for readable text.
        EXPECT_GE(most, 4.5);
        // A mark in the top right corner, whatever the state.
        bool marked = false;
        // Looks through the top right third of the cell, where a contrast above 3, the usual limit
        // for graphic signs, counts as a mark. It lets the states be told apart without colour.
        for (int y = cell.top() + 1; y < cell.top() + cell.height() / 3; ++y)
            for (int x = cell.right() - cell.width() / 3; x < cell.right() - 1; ++x)
                marked = marked || contrast(image.pixelColor(x, y), fill) > 3;
        EXPECT_TRUE(marked);
        EXPECT_GT(inkPixels, 10);
    }
    // From sure to new each colour is clearly lighter than the one before.
    for (std::size_t i = 1; i < fills.size(); ++i) {
        // The contrast checked next is the same in both directions, so this line is what holds the
        // order from dark to light.
        EXPECT_GT(luminance(fills[i]), luminance(fills[i - 1])) << i;
        EXPECT_GE(contrast(fills[i], fills[i - 1]), 1.9) << i;
    }
}

TEST_F(MasteryMapDialogTest, TheOtherRowsShowEachOfTheirFacts)
{
    // Rows 13 and 100 lie outside the ten rows of the two main grids, so their facts need the grid
    // of other rows. The answers are given before the dialog is made, which reads the record.
    give(Times, 13, 4, { First });
    give(Divide, 100, 2, { Solved });
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    FactGrid* others = dialog.otherRowsGrid();
    ASSERT_TRUE(others->isVisible());
    const FactStateModel& model = others->model();
    ASSERT_EQ(model.rowCount(), 2);
    // The sign in front tells a multiplication row from a division row, as this grid holds both
    // kinds.
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("·13"));
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), QStringLiteral(":100"));
    EXPECT_EQ(model.columnCount(), 10);
    // Lines and columns count from zero, so column 3 is number 4 and 4 × 13 shows 52. A cell shows
    // the product, for a division the number to be divided: 200 for 200 : 100. Number 1 of row 13
    // was not asked, yet has its cell as a new fact.
    const struct {
        int line, column;
        const char* shown;
        const char* spoken;
        FactState state;
    } cases[] = {
        { 0, 3, "52", "4 mal 13", FactState::AlmostSure },
        { 0, 0, "13", "1 mal 13", FactState::New },
        { 1, 1, "200", "200 geteilt durch 100", FactState::Practise },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoken);
        const QModelIndex cell = model.index(c.line, c.column);
        EXPECT_EQ(cell.data().toString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(cell.data(Qt::AccessibleTextRole).toString(), QString::fromUtf8(c.spoken));
        EXPECT_EQ(cell.data(FactStateModel::StateRole).toInt(), int(c.state));
    }
    // The table is as wide as its longest row, so a division row ends with a cell that holds no
    // fact; a caller has to ask before using one.
    EXPECT_FALSE(model.holdsFact(model.index(1, 9))) << "division rows have nine numbers";
    // The grid gets the full size it asks for, with no part cut off.
    EXPECT_EQ(others->size(), others->sizeHint());
    // Picking a fact of another row tells its history.
    QTest::mouseMove(
        others->viewport(), others->viewport()->mapFrom(others, others->cellRect(1, 4).center()));
    EXPECT_TRUE(dialog.historyLine().startsWith(QStringLiteral("4 × 13: 1-mal gefragt")))
        << dialog.historyLine().toStdString();
}

TEST_F(MasteryMapDialogTest, SummaryLegendAndChartAreTextTheKeyboardReaches)
{
    give(Times, 3, 3, { Solved });
    give(Times, 3, 2, { First });
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    // Of the two facts in row 3, the missed one is to practise. The other, right on one day, is
    // not yet sure, so the count stays at 0.
    EXPECT_EQ(dialog.summaryLine(),
        QStringLiteral("0 von 190 Aufgaben sicher. Als Nächstes: die 3er-Reihe (1 Aufgabe üben)"));
    EXPECT_TRUE(dialog.effortLine().startsWith(QStringLiteral("Diese Woche: an einem Tag, 2 Aufgaben")))
        << dialog.effortLine().toStdString();
    // Before a fact is picked the line tells how to do it.
    EXPECT_EQ(dialog.historyLine(), QStringLiteral("Wählen Sie ein Feld mit den Pfeiltasten oder der Maus."));
    for (const char* name : { "summaryLine", "effortLine", "legend" }) {
        SCOPED_TRACE(name);
        auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(label);
        // Tested as a bit, since policies such as StrongFocus contain TabFocus together with
        // others.
        EXPECT_TRUE(label->focusPolicy() & Qt::TabFocus);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(label);
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->text(QAccessible::Name).isEmpty());
    }
    const QString legend
        = QAccessible::queryAccessibleInterface(dialog.findChild<QLabel*>(QStringLiteral("legend")))
              ->text(QAccessible::Name);
    // The mark stands right before the name of its state, so the spoken legend explains the marks
    // and not just the colours.
    for (FactState state : StatesDarkToLight)
        EXPECT_TRUE(legend.contains(stateMark(state) + QStringLiteral(" ") + factStateText(state)))
            << legend.toStdString();
    // The chart of this first week of practice: days, today's two tasks.
    const QList<ChartPeriod>& chart = dialog.weekChart()->periods();
    ASSERT_FALSE(chart.isEmpty());
    // With practice on a single day the chart is still drawn in days, so its last period is today.
    EXPECT_TRUE(chart.last().isDay());
    EXPECT_EQ(chart.last().tasks, 2);
    // One right answer and one miss on the same day make no fact sure.
    EXPECT_EQ(chart.last().sure, 0);
    EXPECT_EQ(
        dialog.weekChart()->accessibleName(), QStringLiteral("Geübte Aufgaben und sichere Aufgaben pro Tag"));
}

TEST_F(MasteryMapDialogTest, LongSummaryAndEffortLinesNeverSqueezeTheGrids)
{
    // A missed fact in each of nine division rows gives the bars and both text lines something to
    // show.
    for (int row = 1; row <= 9; ++row)
        give(Divide, row, 9, { Solved });
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    // Lets pending layout work finish, so that the sizes measured below are the final ones.
    QApplication::processEvents();
    // A precondition of the test: a short line would put no pressure on the layout, and the checks
    // below would prove little.
    ASSERT_GT(dialog.effortLine().size(), 80);
    auto* legend = dialog.findChild<QLabel*>(QStringLiteral("legend"));
    for (Operation kind : { Times, Divide }) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(dialog.bars(kind)->size(), dialog.bars(kind)->sizeHint());
        // The grid and the legend may have different parents, so both are mapped to the dialog
        // before their heights are compared.
        const QRect grid(dialog.grid(kind)->mapTo(&dialog, QPoint(0, 0)), dialog.grid(kind)->size());
        EXPECT_LE(grid.bottom(), legend->mapTo(&dialog, QPoint(0, 0)).y())
            << "the legend stands below the grid";
    }
}

TEST_F(MasteryMapDialogTest, EnteringAGridFocusesItsPickedCellByItsSpokenName)
{
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    FactGrid* grid = dialog.grid(Divide);
    // The mouse picks row 3, number 6 but gives no focus, which is why no cell is reported as
    // focused yet.
    QTest::mouseMove(grid->viewport(), grid->viewport()->mapFrom(grid, grid->cellRect(3, 6).center()));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->focusChild(), nullptr);
    // Coming in by Tab must go to the picked cell and not back to the first one: 18 divided by 3
    // is row 3, number 6.
    grid->setFocus(Qt::TabFocusReason);
    QAccessibleInterface* cell = table->focusChild();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("18 geteilt durch 3"));
    EXPECT_TRUE(cell->state().focused);
}

// The printout of Anna's map into a PDF, read back by poppler's tools.
class MapPrintoutTest : public MasteryMapDialogTest {
protected:
    // The base sets up the record first. A skip in SetUp also keeps the test body from running, so
    // a machine without the tools reports a skipped test, not a failed one.
    void SetUp() override
    {
        MasteryMapDialogTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils, scripts/deps.sh) are not installed";
    }
    // The arguments go to the program one by one without a shell, so a path with spaces needs no
    // quotes. The checks are EXPECT because ASSERT can't be used in a function that returns a
    // value.
    QByteArray run(const QString& program, const QStringList& arguments)
    {
        QProcess tool;
        tool.start(program, arguments);
        EXPECT_TRUE(tool.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return tool.readAllStandardOutput();
    }
};

TEST_F(MapPrintoutTest, ThePageIsTextOnA4WithStatesThatPartInGrey)
{
    give(Times, 3, 3, { Solved });
    // A fact in row 14, so that the page has other rows to print and their heading can be looked
    // for.
    give(Times, 14, 2, { First });
    MasteryMapDialog dialog(record, Today);
    dialog.show();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = folder.filePath(QStringLiteral("karte.pdf"));
    printer.setOutputFileName(pdf);
    // Filled by printMap with the place of each swatch on the page, so the test needn't know the
    // layout.
    QList<PrintedLegend> legend;
    ASSERT_TRUE(dialog.printMap(printer, legend));
    EXPECT_LT(QFile(pdf).size(), 200 * 1024) << "drawn, not a picture of the screen";

    // "-" sends the text to standard output. simplified() turns line breaks into single spaces, so
    // a sentence wrapped on the page is still found in one piece.
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), pdf, QStringLiteral("-") }))
                             .simplified();
    for (const QString& expected : { QStringLiteral("Fortschritt von Anna – Stand 13.05.2026"),
             dialog.summaryLine(), QStringLiteral("Einmaleins"), QStringLiteral("Teilen"),
             QStringLiteral("fast sicher"), QStringLiteral("Eine Aufgabe ist sicher, wenn"),
             QStringLiteral("Geübte Aufgaben und sichere Aufgaben pro Tag"),
             QStringLiteral("Weitere Reihen") })
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The hint about arrow keys and the mouse belongs to the screen and must stay off the page.
    EXPECT_FALSE(text.contains(QStringLiteral("Wählen Sie ein Feld"))) << "no hover line on paper";
    const QByteArray info = run(QStringLiteral("pdfinfo"), { pdf });
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();

    // The legend's swatches, rendered in grey at 50 dpi.
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), pdf, folder.filePath(QStringLiteral("grau")) });
    // With -singlefile the tool adds no page number to the name, so the file is just grau.png.
    const QImage grey(folder.filePath(QStringLiteral("grau.png")));
    ASSERT_FALSE(grey.isNull());
    ASSERT_EQ(legend.size(), 5);
    // Swatches are measured in the printer's dots, the image has 50 to the inch. One inch is
    // printer.resolution() dots, and scaled it becomes 50 pixels.
    const double scale = 50.0 / printer.resolution();
    // The printer paints from the corner of its printable area, but the image starts at the edge
    // of the paper, so the margin has to be added, in pixels at 50 dpi.
    const QPointF margin = printer.pageLayout().paintRectPixels(50).topLeft();
    std::vector<int> greys;
    for (const PrintedLegend& swatch : legend) {
        // Low at the left, away from the mark in the top right corner.
        const QPointF inside
            = swatch.swatch.topLeft() + QPointF(swatch.swatch.width() * 0.3, swatch.swatch.height() * 0.7);
        greys.push_back(qGray(grey.pixel((inside * scale + margin).toPoint())));
    }
    // Grey runs from 0 for black to 255 for white. The difference is signed, so the five swatches
    // must get lighter in this order, by more than 30 steps at a time.
    for (std::size_t i = 1; i < greys.size(); ++i)
        EXPECT_GT(greys[i] - greys[i - 1], 30) << "grey " << greys[i - 1] << " then " << greys[i];
}

TEST_F(MasteryMapDialogTest, PrintingTellsWhereThePageWentAndGivesTheButtonBackTheKeyboard)
{
    const QString printTo = folder.filePath(QStringLiteral("anna.pdf"));
    ScriptedDialogRunner dialogs;
    // Captured by reference below, so one scripted answer serves both rounds.
    bool accept = false;
    // Answers in place of the user. The chooser's own printer is set to a PDF file before the
    // result is returned, as if that had been chosen, so no real printer is needed.
    dialogs.answer<QPrintDialog>([&](QPrintDialog& chooser) {
        chooser.printer()->setOutputFormat(QPrinter::PdfFormat);
        chooser.printer()->setOutputFileName(printTo);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    // The runner is declared before the dialog that is given it and so outlives it.
    MasteryMapDialog dialog(record, Today, dialogs);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* print = dialog.findChild<QPushButton*>(QStringLiteral("printButton"));
    // Cancelling comes first: after a printed round the file would exist already, and its absence
    // could no longer be checked.
    for (bool chosen : { false, true }) {
        SCOPED_TRACE(chosen ? "printed" : "cancelled");
        accept = chosen;
        // Puts the focus elsewhere, so that the button can't still have it from the round before.
        dialog.grid(Times)->setFocus();
        QTest::mouseClick(print, Qt::LeftButton);
        EXPECT_TRUE(print->hasFocus());
        EXPECT_EQ(QFile::exists(printTo), chosen);
        // The confirmation must name the file after printing and not after a cancel. The path is
        // compared as the system writes it, with its own separators.
        EXPECT_EQ(dialog.printConfirmation().contains(QDir::toNativeSeparators(printTo)), chosen)
            << dialog.printConfirmation().toStdString();
    }
}
}
