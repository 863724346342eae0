// SPDX-License-Identifier: GPL-3.0-or-later
#include "classmapsource.h"

#include "progress/answerexport.h"

#include "platform/messagebox.h"

// Serves the mastery map dialog and the export of one child from a class record already in memory.
// A child's id is its row: children() hands the rows out, and map() and exportChild() use them to
// index the same list, so ids hold only while the record stays unchanged. The record is kept by
// reference and must outlive this object.
ClassMapSource::ClassMapSource(const ClassRecord& record)
    : record(record)
{
}

QList<Child> ClassMapSource::children() const
{
    QList<Child> children;
    for (qsizetype row = 0; row < record.children().size(); ++row) {
        const ChildStanding& standing = record.children()[row];
        Child child;
        child.id = row;
        child.name = standing.child.name;
        child.lastPractised = standing.effort().lastPractice;
        children.append(child);
    }
    return children;
}

MasteryMap ClassMapSource::map(qint64 childId, const QDate&) const
{
    // An id outside the list gives an empty map.
    if (childId < 0 || childId >= record.children().size())
        return {};
    return record.children()[childId].map;
}

QString ClassMapSource::exportChild(QWidget* parent, DialogRunner& dialogs, ExportKind kind, qint64 childId,
    const QString&, const QString& messageCaption, const QDate&) const
{
    return exportClassChild(parent, dialogs, record, childId, kind, messageCaption);
}

QString exportClassChild(QWidget* parent, DialogRunner& dialogs, const ClassRecord& record, qsizetype row,
    ExportKind kind, const QString& messageCaption)
{
    if (row < 0 || row >= record.children().size())
        return QString();
    const ChildStanding& standing = record.children()[row];
    const QString file = chooseExportFile(parent, dialogs, kind, standing.child.name);
    // No file was chosen: the result is empty as after a failed write, but no message appears.
    if (file.isEmpty())
        return QString();
    QString error;
    if (saveExport({ ExportedChild { standing.child.name, standing.answers, standing.summaries } }, kind,
            file, error)
        == ExportResult::Written)
        return file;
    showMessageBox(parent, error, messageCaption);
    if (parent)
        parent->activateWindow();
    return QString();
}
