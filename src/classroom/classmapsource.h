// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class's children for the mastery map dialog: each child's map as the
// class record computed it (the child's id there is its row in the record),
// and the child's answers or overview saved as CSV from the answers read off
// the server, in the same form as the local record's exports.
#include "classrecord.h"

#include "progress/masterymapdialog.h"

class ClassMapSource : public MapSource {
public:
    explicit ClassMapSource(const ClassRecord& record);

    QList<Child> children() const override;
    MasteryMap map(qint64 childId, const QDate& today) const override;
    QString exportChild(QWidget* parent, DialogRunner& dialogs, ExportKind kind, qint64 childId,
        const QString& childName, const QString& messageCaption, const QDate& today) const override;

private:
    const ClassRecord& record;
};

// Saves the answers or the overview of the child at `row` of `record` to a
// file chosen through `dialogs`; a failure is told over `parent`. The file
// written, or empty.
QString exportClassChild(QWidget* parent, DialogRunner& dialogs, const ClassRecord& record, qsizetype row,
    ExportKind kind, const QString& messageCaption);
