// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Fortschritt – NAME": for the child chosen in its list, the two
// grids of the mastery map with a line of row bars under each, a legend, the
// history of the cell under the mouse or the keyboard, the other rows the
// child practised and the sure facts per week. "Drucken ..." prints the map
// (or saves it as PDF), "Exportieren ..." saves the child's answers as CSV.
#include "masterymap.h"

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
    // Shows the current child (the first when none is chosen).
    MasteryMapDialog(const PracticeRecord& record, const QDate& today, QWidget* parent = nullptr);
    ~MasteryMapDialog() override;

    void showChild(qint64 childId);
    std::optional<qint64> shownChild() const { return shown; }
    const MasteryMap& map() const { return childMap; }
    FactGrid* grid(Operation kind) const;
    ShareBars* bars(Operation kind) const;
    QString historyLine() const;
    QStringList otherRowLines() const;

    // Draws the map on the printer's pages; false when painting failed.
    bool printMap(QPrinter& printer);

protected:
    // The print dialog; false when the user cancelled.
    virtual bool choosePrinter(QPrinter& printer);
    // The file to export to; empty when the user cancelled.
    virtual QString chooseExportFile(const QString& suggested);

private:
    void cmPrint();
    void cmExport();
    QString childName() const;

    const PracticeRecord& practiceRecord;
    QDate shownDay;
    std::optional<qint64> shown;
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
};
