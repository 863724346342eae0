// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerexport.h"

#include "progresscsv.h"

#include "platform/dialogrunner.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

QString exportChildAnswers(QWidget* parent, DialogRunner& dialogs, const PracticeRecord& record,
    qint64 childId, const QString& childName, const QString& messageCaption)
{
    QString name = childName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("Fortschritt %1.csv").arg(name));
    QFileDialog dialog(
        parent, QStringLiteral("Fortschritt exportieren"), suggested, QStringLiteral("CSV-Dateien (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const bool chosen = dialogs.run(dialog) == QDialog::Accepted;
    // Without a window manager the keyboard would stay with the closed box.
    if (parent)
        parent->activateWindow();
    const QString file = chosen ? dialog.selectedFiles().value(0) : QString();
    if (file.isEmpty())
        return QString();
    QString error;
    if (!saveProgressCsv(record, childId, file, error)) {
        showMessageBox(parent, error, messageCaption);
        if (parent)
            parent->activateWindow();
        return QString();
    }
    return file;
}
