// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving one child's answers or overview as CSV from a dialog: the file is
// chosen in a save dialog (run through `dialogs`), the export runs with a
// progress dialog (exportWithProgress()), a failure is told over `parent`.
#include "progresscsv.h"

#include <QString>

class DialogRunner;
class QWidget;

// The save dialog for a child's answers ("Fortschritt NAME.csv" in the
// documents folder) or overview ("Übersicht NAME.csv"); the file chosen, or
// empty when the user cancelled.
QString chooseExportFile(QWidget* parent, DialogRunner& dialogs, ExportKind kind, const QString& childName);
// A save dialog for a CSV file, titled `title`, offering `suggested`.
QString chooseCsvFile(QWidget* parent, DialogRunner& dialogs, const QString& title, const QString& suggested);

// The file the export went to; empty when the user cancelled or writing
// failed. The overview gives the states of `today`.
QString exportChildRecord(QWidget* parent, DialogRunner& dialogs, const PracticeRecord& record,
    ExportKind kind, qint64 childId, const QString& childName, const QString& messageCaption,
    const QDate& today = QDate::currentDate());
