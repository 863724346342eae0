// SPDX-License-Identifier: GPL-3.0-or-later
#include "classcsv.h"

#include "classtablemodel.h"

#include "progress/progresscsv.h"

// Builds the class table as one byte string, with one line per child in the record's own order,
// whatever order a view shows. Headings and fields loop over the same ClassTableModel columns, so
// they stay aligned; only the last practice is written as a time instead of the model's text.
QByteArray classTableCsv(const ClassRecord& record)
{
    QByteArray csv("\xEF\xBB\xBF");
    QByteArrayList headings;
    for (int column = 0; column < ClassTableModel::ColumnCount; ++column)
        headings << csvField(ClassTableModel::heading(column));
    csv += headings.join(';') + "\r\n";
    LocalTimeText times;
    for (const ChildStanding& standing : record.children()) {
        QByteArrayList fields;
        for (int column = 0; column < ClassTableModel::ColumnCount; ++column) {
            if (column != ClassTableModel::LastPractice) {
                fields << csvField(ClassTableModel::text(standing, column));
                continue;
            }
            QByteArray last;
            if (standing.effort().lastPractice.isValid())
                times.appendTime(last, standing.effort().lastPractice.toMSecsSinceEpoch());
            fields << last;
        }
        csv += fields.join(';') + "\r\n";
    }
    return csv;
}
