// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Fortschritt – NAME": for the child chosen in its list, what to
// practise next and how much the child practised, the two grids of the
// mastery map with the row bars beside them, a legend of marks and colours,
// the history of the cell picked by the mouse or the keyboard, the other rows
// the child practised, each with its facts, and the chart of tasks and sure
// facts per week. "Drucken ..." draws the map as a page on the printer (or a
// PDF), "Exportieren ..." saves the child's answers as CSV, "Übersicht ..."
// one CSV line per fact (both through exportWithProgress()).
#include "mapprintout.h"
#include "masterymap.h"
#include "progresscsv.h"

#include "platform/dialogrunner.h"

#include <QDate>
#include <QDialog>
#include <optional>

class FactGrid;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class ShareBars;
class WeekChart;

class MasteryMapDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the current child (the first when none is chosen). The print
    // dialog and the file dialog of the export run through `dialogs`.
    MasteryMapDialog(const PracticeRecord& record, const QDate& today,
        DialogRunner& dialogs = modalDialogRunner(), QWidget* parent = nullptr);
    ~MasteryMapDialog() override;

    void showChild(qint64 childId);
    std::optional<qint64> shownChild() const { return shownChildId; }
    const MasteryMap& map() const { return childMap; }
    FactGrid* grid(Operation operation) const;
    ShareBars* bars(Operation operation) const;
    FactGrid* otherRowsGrid() const { return otherGrid; }
    WeekChart* weekChart() const { return chart; }
    QString historyLine() const;
    QString summaryLine() const;
    QString effortLine() const;
    // What the dialog last said about a print: where it went, or nothing.
    QString printConfirmation() const;
    // "13er-Reihe mal: 1 von 10 sicher" for each other row.
    QStringList otherRowLines() const;

    // Draws the map on the printer's pages; false when painting failed.
    bool printMap(QPrinter& printer);
    // The same, also telling where each legend swatch went on the page.
    bool printMap(QPrinter& printer, QList<PrintedLegend>& legend);

private:
    // "Drucken ...": the print dialog, then the map on the chosen printer.
    void print();
    // "Exportieren ..." and "Übersicht ...": the file dialog, then the shown
    // child's answers or overview as CSV; says where the file went and gives
    // the keyboard back to `button`.
    void exportRecord(ExportKind kind, QPushButton* button);
    // The print dialog; false when the user cancelled.
    bool choosePrinter(QPrinter& printer);
    QString childName() const;

    const PracticeRecord& practiceRecord;
    DialogRunner& dialogs;
    QDate shownDay;
    std::optional<qint64> shownChildId;
    MasteryMap childMap;
    QComboBox* childChoice;
    QWidget* printedPage;
    QLabel* heading;
    QLabel* summary;
    QLabel* effort;
    FactGrid* timesGrid;
    FactGrid* divideGrid;
    ShareBars* timesBars;
    ShareBars* divideBars;
    QLabel* history;
    FactGrid* otherGrid;
    ShareBars* otherBars;
    QLabel* noOtherRows;
    WeekChart* chart;
    QPushButton* printButton;
    QPushButton* exportButton;
    QPushButton* overviewButton;
    QLabel* confirmation;
};
