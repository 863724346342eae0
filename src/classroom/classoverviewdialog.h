// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's view "Klasse 3b": the class as a sortable table (each child's
// facts sure, due again and to practise, the last practice, this week's tasks
// and minutes), the multiplication table as a heat map of the facts the most
// children do not yet know surely (the number in each cell, a legend of the
// colour steps), and for the chosen child the mastery map as the parent sees
// it ("Karte ...", with its own "Drucken ..." and "Exportieren ..."). The
// class table is saved as CSV ("Tabelle exportieren ..."). The children's
// list is managed here: new, rename (ChildName's rules), remove (asked first
// with RemoveChildDialog); each change goes to the server through
// ClassChanges, and the class is read again.
#include "classchanges.h"
#include "classtablemodel.h"
#include "weakfactsmodel.h"

#include <QDialog>
#include <optional>

class DialogRunner;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

class ClassOverviewDialog : public QDialog {
    Q_OBJECT
public:
    // `changes` (which outlives the dialog) makes the children's changes and
    // reads the class again; `dialogs` runs every dialog opened from here.
    ClassOverviewDialog(
        const ClassRecord& record, ClassChanges& changes, DialogRunner& dialogs, QWidget* parent = nullptr);

    const ClassRecord& record() const { return classRecord; }
    QTableView* classTable() const { return table; }
    QTableView* heatMap() const { return heat; }
    // The row of the record of the child chosen in the table; nothing when none.
    std::optional<qsizetype> chosenChild() const;
    // Chooses the child at `row` of the record.
    void chooseChild(qsizetype row);
    QString headingLine() const;

    void showMap();
    void exportTable();
    void addChild();
    void renameChild();
    void removeChild();

private:
    // Shows `record`, the child `keep` chosen again when still there.
    void showRecord(const ClassRecord& record, const QUuid& keep);
    // Reads the class again after a change; tells when that failed.
    void reload(const QUuid& keep);
    void tell(const QString& text);
    QStringList namesBut(const QUuid& child) const;
    void updateButtons();

    ClassRecord classRecord;
    ClassChanges& changes;
    DialogRunner& dialogs;
    ClassTableModel tableModel;
    WeakFactsModel weakFacts;
    QSortFilterProxyModel* sorted;
    QLabel* heading;
    QTableView* table;
    QTableView* heat;
    QPushButton* mapButton;
    QPushButton* renameButton;
    QPushButton* removeButton;
};
