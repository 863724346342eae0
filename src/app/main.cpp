// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: one application object, its message loop, its exit status.
#include "zumoapp.h"

#include "platform/errorreport.h"
#include "platform/qtsoundplayer.h"
#include "platform/translations.h"

#include <QApplication>

namespace {
// Last line of defence: an error that escaped an event handler outside the
// command dispatch (a paint, a timer) gets the same report instead of ending
// the program unasked.
class ZumoApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        ErrorChoice choice = ErrorChoice::Continue;
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            choice = ReportError(activeWindow(), error);
        } catch (...) {
            choice = ReportUnknownError(activeWindow());
        }
        if (choice == ErrorChoice::End)
            exit(1);
        return false;
    }
};
}

int main(int argc, char** argv)
{
    ZumoApplication application(argc, argv);
    // The desktop matches the window to its entry: Wayland by the desktop
    // file name, X11 by the window class WM_CLASS "zumo" that the entry's
    // StartupWMClass names (Qt takes the class from the application name).
    QApplication::setApplicationName(QStringLiteral("zumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZUMO_APP_ID));
    InstallGermanTranslations(application);
    QtSoundPlayer sound;
    zumoApp app(sound);
    return app.Run();
}
