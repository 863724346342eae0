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

    void ShowChild(qint64 childId);
    std::optional<qint64> ShownChild() const { return Shown; }
    const MasteryMap& Map() const { return ChildMap; }
    FactGrid* Grid(Arithmetic kind) const;
    ShareBars* Bars(Arithmetic kind) const;
    QString HistoryLine() const;
    QStringList OtherRowLines() const;

    // Draws the map on the printer's pages; false when painting failed.
    bool PrintMap(QPrinter& printer);

protected:
    // The print dialog; false when the user cancelled.
    virtual bool ChoosePrinter(QPrinter& printer);
    // The file to export to; empty when the user cancelled.
    virtual QString ChooseExportFile(const QString& suggested);

private:
    void CmPrint();
    void CmExport();
    QString ChildName() const;

    const PracticeRecord& Record;
    QDate Today;
    std::optional<qint64> Shown;
    MasteryMap ChildMap;
    QComboBox* ChildChoice;
    QWidget* Page;
    QLabel* Heading;
    FactGrid* TimesGrid;
    FactGrid* DivideGrid;
    ShareBars* TimesBars;
    ShareBars* DivideBars;
    QLabel* History;
    QListWidget* OtherRows;
    WeekChart* Chart;
    QPushButton* ExportButton;
};
