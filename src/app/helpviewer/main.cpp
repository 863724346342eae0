// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer: reads the help collection zumo.qhc of its working
// directory (read-only, so an installed data folder serves), then shows the
// page of every request line that arrives on its standard input, until
// "quit". The program keeps it running between requests.
#include "helprequest.h"
#include "helpviewerwindow.h"

#include "platform/translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The viewer belongs to Zumo: the desktop shows its window with Zumo's
    // entry, on X11 by the instance part of WM_CLASS ("zumo", which Qt takes
    // from RESOURCE_NAME), on Wayland by the desktop file name.
    if (qEnvironmentVariableIsEmpty("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", "zumo");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zumo-hilfe"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZUMO_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    installGermanTranslations(application);
    // The search field and its results are the help engine's own widgets.
    installGermanTranslations(application, QStringLiteral("qt_help"));

    // Qt would make an empty collection where none is; without one the
    // engine gets no file at all, and each request says the help is missing.
    const QString collection = QDir::current().absoluteFilePath(QStringLiteral("zumo.qhc"));
    QHelpEngine engine(QFileInfo(collection).isFile() ? collection : QString());
    engine.setReadOnly(true);
    engine.setupData();
    HelpViewerWindow window(engine);

    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    HelpRequestReader reader;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[512];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0) {
            // Standard input ended: no more requests can come.
            input.setEnabled(false);
            if (!window.isVisible())
                QApplication::quit();
            return;
        }
        if (got < 0)
            return;
        reader.append(QByteArray(buffer, got));
        while (const std::optional<QByteArray> line = reader.nextLine()) {
            const std::optional<HelpRequest> request = parseHelpRequest(*line);
            if (!request)
                continue;
            if (request->kind == HelpRequestKind::Quit) {
                QApplication::quit();
                return;
            }
            window.showRequest(*request);
        }
    });
    return QApplication::exec();
}
