// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportwithprogress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <limits>
#include <memory>

// Runs an export on a worker thread while a local event loop keeps the progress dialog responsive.
// The worker opens its own reader from the record's path and fills the outcome, which this thread
// reads only after the worker has ended. Progress reaches the dialog as queued calls, and
// cancelling sets an atomic flag that makes the next report return false.
ExportOutcome exportWithProgress(
    QWidget* parent, const PracticeRecord& record, const ExportRequest& request, const QString& filePath)
{
    const qint64 lines = exportLineCount(record, request);
    QProgressDialog progress(QStringLiteral("Der Fortschritt wird exportiert ..."),
        QStringLiteral("Abbrechen"), 0, int(std::min<qint64>(lines, std::numeric_limits<int>::max())),
        parent);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(parent ? parent->windowTitle() : QString());
    progress.setWindowModality(Qt::WindowModal);
    // Reaching the maximum would otherwise reset and hide the dialog while the export may still be
    // finishing.
    progress.setAutoReset(false);
    progress.setMinimumDuration(300);

    std::atomic<bool> stop = false;
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { stop = true; });
    ExportOutcome outcome;
    const QString recordPath = record.filePath();
    std::unique_ptr<QThread> worker(QThread::create([&] {
        PracticeRecord reader(recordPath);
        if (reader.open() != RecordOpen::Opened) {
            outcome.error
                = QStringLiteral("Der Fortschritt kann nicht geöffnet werden (%1).").arg(recordPath);
            return;
        }
        const auto report = [&](qint64 written) {
            QMetaObject::invokeMethod(
                &progress, [&progress, written] { progress.setValue(int(written)); }, Qt::QueuedConnection);
            return !stop;
        };
        // A FIFO nobody reads would keep the thread waiting: refused at once.
        outcome.result
            = saveExport(reader, request, filePath, outcome.error, report, OutputFile::Fifo::NeedReader);
    }));
    QEventLoop loop;
    // The signal is emitted on the worker but the loop belongs to this thread, so quit is queued:
    // an export that ends before exec() is entered still stops the loop.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    return outcome;
}
