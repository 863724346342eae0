// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: its own options first (some end without a window),
// then one application object, its message loop, its exit status.
#include "application.h"
#include "commandline.h"
#include "guardedapplication.h"

#include "platform/lazysoundplayer.h"
#include "platform/translations.h"
#include "progress/practicerecord.h"
#include "progress/progresscsv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Every child's record as CSV, without a window.
int exportProgress(const QString& file)
{
    PracticeRecord record(PracticeRecord::defaultPath());
    // No record yet: the export is the header line, and no record is made.
    if (!QFileInfo::exists(record.filePath())) {
        QString error;
        if (saveProgressCsv(record, std::nullopt, file, error))
            return 0;
        print(stderr, QStringLiteral("zumo: %1\n").arg(error));
        return 1;
    }
    const RecordOpen opened = record.open();
    if (opened == RecordOpen::WrittenByNewerVersion) {
        print(stderr,
            QStringLiteral(
                "zumo: Die Fortschrittsdatei %1 wurde von einer neueren Zumo-Version geschrieben.\n")
                .arg(record.filePath()));
        return 1;
    }
    if (opened == RecordOpen::Failed) {
        print(stderr,
            QStringLiteral("zumo: Der Fortschritt kann nicht geöffnet werden (%1).\n")
                .arg(record.filePath()));
        return 1;
    }
    if (opened == RecordOpen::MovedAside)
        print(stderr,
            QStringLiteral("zumo: Die Fortschrittsdatei war beschädigt und wurde als %1 aufgehoben.\n")
                .arg(record.movedAsideTo()));
    QString error;
    if (!saveProgressCsv(record, std::nullopt, file, error)) {
        print(stderr, QStringLiteral("zumo: %1\n").arg(error));
        return 1;
    }
    return 0;
}

QStringList arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
}

int main(int argc, char** argv)
{
    // Read before anything asks for a display, so a script runs the export
    // and a mistyped option is told without one.
    const CommandLine line = parseCommandLine(arguments(argc, argv));
    switch (line.action) {
    case CommandLineAction::Help:
        print(stdout, usageText());
        return 0;
    case CommandLineAction::Refuse:
        print(stderr, QStringLiteral("zumo: %1\n\n%2").arg(line.error, usageText()));
        return UsageExitStatus;
    case CommandLineAction::ExportProgress: {
        QCoreApplication application(argc, argv);
        return exportProgress(line.exportFile);
    }
    case CommandLineAction::Run:
        break;
    }

    GuardedApplication application(argc, argv);
    // The desktop matches the window to its entry: Wayland by the desktop
    // file name, X11 by the window class WM_CLASS "zumo" that the entry's
    // StartupWMClass names (Qt takes the class from the application name).
    QApplication::setApplicationName(QStringLiteral("zumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZUMO_APP_ID));
    installGermanTranslations(application);
    LazySoundPlayer sound;
    Application app(sound);
    return app.run();
}
