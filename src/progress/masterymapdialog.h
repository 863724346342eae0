// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Fortschritt – NAME": for the child chosen in its list, what to
// practise next and how much the child practised, the two grids of the
// mastery map with the row bars beside them, a legend of marks and colours,
// the history of the cell picked by the mouse or the keyboard, the other rows
// the child practised, each with its facts, and the chart of tasks and sure
// facts per week. "Drucken ..." draws the map as a page on the printer (or a
// PDF), "Exportieren ..." saves the child's answers as CSV, "Übersicht ..."
// one CSV line per fact (both through exportWithProgress()). The children,
// their maps and their exports come from the local record, or from any other
// MapSource (a class's server).
#include "mapprintout.h"
#include "masterymap.h"
#include "progresscsv.h"

#include "platform/dialogrunner.h"

#include <QDate>
#include <QDialog>
#include <memory>
#include <optional>

class FactGrid;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class ShareBars;
class WeekChart;

// Where the map dialog takes the children to choose from, their maps and
// their exports.
class MapSource {
public:
    virtual ~MapSource() = default;
    // The children in the order they are offered (id and name).
    virtual QList<Child> children() const = 0;
    virtual MasteryMap map(qint64 childId, const QDate& today) const = 0;
    // Saves the child's answers or overview as CSV, the file chosen through
    // `dialogs`; the file written, or empty (cancelled, or told as failed).
    virtual QString exportChild(QWidget* parent, DialogRunner& dialogs, ExportKind kind, qint64 childId,
        const QString& childName, const QString& messageCaption, const QDate& today) const = 0;
};

class MasteryMapDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the current child (the first when none is chosen). The print
    // dialog and the file dialog of the export run through `dialogs`.
    MasteryMapDialog(const PracticeRecord& record, const QDate& today,
        DialogRunner& dialogs = modalDialogRunner(), QWidget* parent = nullptr);
    // Shows `first` (the first child when not listed) of `source`, which
    // outlives the dialog.
    MasteryMapDialog(const MapSource& source, std::optional<qint64> first, const QDate& today,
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
    // Builds the dialog over its own source or over `otherSource`.
    MasteryMapDialog(std::unique_ptr<MapSource> ownSource, const MapSource* otherSource, const QDate& today,
        DialogRunner& dialogs, QWidget* parent);
    void showFirst(std::optional<qint64> first);
    std::optional<Child> listedChild(qint64 childId) const;
    // "Drucken ...": the print dialog, then the map on the chosen printer.
    void print();
    // "Exportieren ..." and "Übersicht ...": the file dialog, then the shown
    // child's answers or overview as CSV; says where the file went and gives
    // the keyboard back to `button`.
    void exportRecord(ExportKind kind, QPushButton* button);
    // The print dialog; false when the user cancelled.
    bool choosePrinter(QPrinter& printer);
    QString childName() const;

    // The local record's source, when the dialog shows the record.
    std::unique_ptr<MapSource> recordSource;
    const MapSource& source;
    QList<Child> listed;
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
