// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Fortschritt – NAME": for the child chosen in its list, the two
// grids of the mastery map with a line of row bars under each, a legend, the
// history of the cell under the mouse or the keyboard, the other rows the
// child practised and the sure facts per week. "Drucken ..." prints the map
// (or saves it as PDF), "Exportieren ..." saves the child's answers as CSV,
// "Übersicht ..." one CSV line per fact (both through exportWithProgress()).
#include "masterymap.h"
#include "progresscsv.h"

#include "platform/dialogrunner.h"

#include <QDate>
#include <QDialog>
#include <optional>

class FactGrid;
class QComboBox;
class QLabel;
class QListWidget;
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
    QString historyLine() const;
    QStringList otherRowLines() const;

    // Draws the map on the printer's pages; false when painting failed.
    bool printMap(QPrinter& printer);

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
    FactGrid* timesGrid;
    FactGrid* divideGrid;
    ShareBars* timesBars;
    ShareBars* divideBars;
    QLabel* history;
    QListWidget* otherRows;
    WeekChart* chart;
    QPushButton* exportButton;
    QPushButton* overviewButton;
};
