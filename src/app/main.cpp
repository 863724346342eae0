// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: its own options first (some end without a window),
// then one application object, its message loop, its exit status.
#include "application.h"
#include "commandline.h"
#include "guardedapplication.h"

#include "classroom/classsetup.h"
#include "platform/lazysoundplayer.h"
#include "platform/translations.h"
#include "progress/practicerecord.h"
#include "progress/progresscsv.h"
#include "settings/settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

namespace {
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Every child's answers or overview as CSV, without a window.
int exportProgress(ExportKind kind, OutputFile& out)
{
    PracticeRecord record(PracticeRecord::defaultPath());
    // On a computer of a class the export holds the class's children, the
    // children the program offers there.
    if (Settings().classServer().isSet())
        record.setChildrenFromClass(true);
    // No record yet: the export is the header line, and no record is made.
    if (QFileInfo::exists(record.filePath())) {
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
        // The answers are in the damaged file: an export of the fresh record
        // would pass for all of them.
        if (opened == RecordOpen::MovedAside) {
            print(stderr,
                QStringLiteral("zumo: Die Fortschrittsdatei war beschädigt und wurde als %1 aufgehoben; "
                               "ihre Antworten können nicht exportiert werden.\n")
                    .arg(record.movedAsideTo()));
            return 1;
        }
    }
    QString error;
    if (saveExport(record, ExportRequest { kind, std::nullopt }, out, error) != ExportResult::Written) {
        print(stderr, QStringLiteral("zumo: %1\n").arg(error));
        return 1;
    }
    return 0;
}

// Sets the given class server up, else the configured one; never with a
// password from the command line, which every user of the computer can read.
int setUpClass(const QString& given)
{
    const ClassServerConfig config
        = given.isEmpty() ? Settings().classServer() : classServerConfigOf(given, QString());
    if (config.passwordDropped)
        print(stderr,
            given.isEmpty()
                ? QStringLiteral("zumo: %1\n").arg(classPasswordNotUsedText())
                : QStringLiteral("zumo: Zumo verwendet das Passwort in der Verbindungsangabe nicht; "
                                 "tragen Sie es in die Datei .pgpass ein.\n"));
    if (!config.isSet()) {
        print(stderr,
            given.isEmpty()
                ? QStringLiteral("zumo: Es ist kein Klassenserver eingestellt; geben Sie die "
                                 "Verbindung nach --setup-class an.\n")
                : QStringLiteral("zumo: Die Verbindungsangabe nach --setup-class ist nicht lesbar.\n"));
        return 1;
    }
    const ClassServerSetup setup = setUpClassServer(config);
    if (setup.status != ClassServerStatus::Ready) {
        print(stderr, QStringLiteral("zumo: %1\n").arg(setup.report));
        return 1;
    }
    print(stdout, setup.report + QLatin1Char('\n'));
    return 0;
}
}

int main(int argc, char** argv)
{
    // Read before anything asks for a display, so a script runs the export
    // and a mistyped option is told without one.
    const CommandLine line = parseCommandLine(argc, argv);
    switch (line.action) {
    case CommandLineAction::Help:
        print(stdout, usageText());
        return 0;
    case CommandLineAction::Refuse:
        print(stderr, QStringLiteral("zumo: %1\n\n%2").arg(line.error, usageText()));
        return UsageExitStatus;
    case CommandLineAction::ExportProgress:
    case CommandLineAction::ExportSummary: {
        // A reader that went away is told as a failed write, not by a signal.
        std::signal(SIGPIPE, SIG_IGN);
        // Opened first, while a closed standard output is still closed.
        OutputFile out;
        if (!out.open(line.exportFile)) {
            print(stderr, QStringLiteral("zumo: %1\n").arg(outputFailureText(out)));
            return 1;
        }
        QCoreApplication application(argc, argv);
        return exportProgress(
            line.action == CommandLineAction::ExportSummary ? ExportKind::Overview : ExportKind::Answers,
            out);
    }
    case CommandLineAction::SetUpClass: {
        QCoreApplication application(argc, argv);
        return setUpClass(line.classServer);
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
