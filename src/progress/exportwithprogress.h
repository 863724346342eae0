// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An export started from a dialog: it runs on a thread of its own, reading
// the record through a connection of its own (a record is used on the thread
// that opened it), while a progress dialog shows how far it is. "Abbrechen"
// stops it, and a stopped export leaves no file behind.
#include "progresscsv.h"

class QWidget;

struct ExportOutcome {
    ExportResult result = ExportResult::Failed;
    // Why it failed, in German.
    QString error;
};

// Exports from the file of `record` to `filePath`; the progress dialog stands
// over `parent`. Returns when the export has ended.
ExportOutcome exportWithProgress(
    QWidget* parent, const PracticeRecord& record, const ExportRequest& request, const QString& filePath);
