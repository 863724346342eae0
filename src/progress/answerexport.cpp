// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerexport.h"

#include "exportwithprogress.h"

#include "platform/dialogrunner.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

// Exports a child's record to a CSV file the user picks. The path runs from a suggested name
// through the save dialog to the export with its progress display, and an empty file name stands
// for a cancelled or failed step along the way. After each dialog the parent window, if there is
// one, is activated again.
QString chooseExportFile(QWidget* parent, DialogRunner& dialogs, ExportKind kind, const QString& childName)
{
    const bool answers = kind == ExportKind::Answers;
    QString name = childName;
    // A slash would be read as a folder separator: "A/B" becomes "A_B".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString suggested
        = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
              .filePath((answers ? QStringLiteral("Fortschritt %1.csv") : QStringLiteral("Übersicht %1.csv"))
                            .arg(name));
    return chooseCsvFile(parent, dialogs,
        answers ? QStringLiteral("Fortschritt exportieren") : QStringLiteral("Übersicht exportieren"),
        suggested);
}

QString chooseCsvFile(QWidget* parent, DialogRunner& dialogs, const QString& title, const QString& suggested)
{
    QFileDialog dialog(parent, title, suggested, QStringLiteral("CSV-Dateien (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const bool chosen = dialogs.run(dialog) == QDialog::Accepted;
    // Without a window manager the keyboard would stay with the closed box.
    if (parent)
        parent->activateWindow();
    // value(0) gives an empty string if the list is empty, where indexing would be out of range.
    return chosen ? dialog.selectedFiles().value(0) : QString();
}

QString exportChildRecord(QWidget* parent, DialogRunner& dialogs, const PracticeRecord& record,
    ExportKind kind, qint64 childId, const QString& childName, const QString& messageCaption,
    const QDate& today)
{
    const QString file = chooseExportFile(parent, dialogs, kind, childName);
    // Cancelling is not an error, so it ends here without a message.
    if (file.isEmpty())
        return QString();
    const ExportOutcome outcome
        = exportWithProgress(parent, record, ExportRequest { kind, childId, today }, file);
    if (parent)
        parent->activateWindow();
    // Only a failure is told; any other result that is not Written just returns an empty name.
    if (outcome.result == ExportResult::Failed) {
        showMessageBox(parent, outcome.error, messageCaption);
        if (parent)
            parent->activateWindow();
    }
    return outcome.result == ExportResult::Written ? file : QString();
}
