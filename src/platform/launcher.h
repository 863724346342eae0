// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Outside programs: the program names the programs that may do a job (a
// clock, a calculator, the desktop's document opener) in order of preference;
// the launcher starts the first one found on the search path, detached, and
// answers whether one was started, none was found, or the one found could
// not be started. The working directory is never searched.
#include <QString>
#include <QStringList>

enum class LaunchResult { Started, NotFound, Failed };

class Launcher {
public:
    virtual ~Launcher() = default;
    // `arguments` go to the program as they are, never through a shell.
    virtual LaunchResult start(const QStringList& candidates, const QStringList& arguments = {}) = 0;
    // Whether some program here can show a web page (the manual): the
    // desktop's opener is always there, but without a browser it shows nothing.
    virtual bool hasWebBrowser() = 0;
};

// Starts programs with QProcess::startDetached in the current directory.
class SystemLauncher : public Launcher {
public:
    LaunchResult start(const QStringList& candidates, const QStringList& arguments = {}) override;
    bool hasWebBrowser() override;
};

// The absolute path of the first candidate that is an executable file in one
// of the absolute directories of `searchPath` (PATH's form: entries separated
// by ':'); empty and relative entries are skipped. Empty when none is found.
QString findProgram(const QStringList& candidates, const QString& searchPath);

// Whether a web browser is installed, looking in `searchPath` (as for
// findProgram()): Debian's choice of graphical browser (x-www-browser), or the
// program of the desktop entry that the desktop's own settings (xdg-mime)
// name for web pages.
bool webBrowserInstalled(const QString& searchPath);

// The program a desktop entry starts: the first word of its Exec line in the
// [Desktop Entry] group; empty when there is none.
QString desktopEntryProgram(const QByteArray& entry);
