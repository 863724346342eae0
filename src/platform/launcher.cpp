// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString findProgram(const QStringList& candidates, const QString& searchPath)
{
    const QStringList dirs = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& name : candidates) {
        // A name with a slash would be a path, not a program to search for.
        if (name.isEmpty() || name.contains(QLatin1Char('/')))
            continue;
        // The directories are the inner loop, so preference beats search order: the first name
        // found in the last directory wins over the second name found in the first.
        for (const QString& dir : dirs) {
            if (QDir::isRelativePath(dir))
                continue;
            const QFileInfo file(QDir(dir).filePath(name));
            // Directories usually carry the execute permission too, so isFile() is needed to keep
            // them out.
            if (file.isFile() && file.isExecutable())
                return file.absoluteFilePath();
        }
    }
    return QString();
}

LaunchResult SystemLauncher::start(const QStringList& candidates, const QStringList& arguments)
{
    const QString program = findProgram(candidates, qEnvironmentVariable("PATH"));
    if (program.isEmpty())
        return LaunchResult::NotFound;
    return QProcess::startDetached(program, arguments) ? LaunchResult::Started : LaunchResult::Failed;
}

bool SystemLauncher::hasWebBrowser()
{
    return webBrowserInstalled(qEnvironmentVariable("PATH"));
}

QString desktopEntryProgram(const QByteArray& entry)
{
    bool inMainGroup = false;
    for (const QByteArray& rawLine : entry.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Each group header sets the flag anew, so an Exec line in a later group, such as one
            // for an extra action, is not taken.
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && line.startsWith("Exec=")) {
            const QByteArray command = line.mid(5).trimmed();
            // A quoted program may hold blanks.
            if (command.startsWith('"')) {
                // For "/opt/a b/run" %u the closing quote is at 13, and the 12 characters from 1
                // on are the program. Without a closing quote the result is empty.
                const qsizetype end = command.indexOf('"', 1);
                return end < 0 ? QString() : QString::fromUtf8(command.mid(1, end - 1));
            }
            return QString::fromUtf8(command.split(' ').value(0));
        }
    }
    return QString();
}

bool webBrowserInstalled(const QString& searchPath)
{
    if (!findProgram({ QStringLiteral("x-www-browser"), QStringLiteral("gnome-www-browser") }, searchPath)
             .isEmpty())
        return true;
    const QString query = findProgram({ QStringLiteral("xdg-mime") }, searchPath);
    if (query.isEmpty())
        return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child searches the same directories as findProgram() did, not those of this process.
    environment.insert(QStringLiteral("PATH"), searchPath);
    process.setProcessEnvironment(environment);
    process.start(query, { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html") });
    // This blocks the caller for up to 3 seconds, and up to 1 more after the kill, which lets the
    // child end before its QProcess is destroyed.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    const QString name = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // A bare file name only: the answer names an entry, never a path.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    QFile entry(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name));
    // locate() gives an empty path when no such entry is installed.
    if (entry.fileName().isEmpty() || !entry.open(QIODevice::ReadOnly))
        return false;
    const QString program = desktopEntryProgram(entry.read(64 * 1024));
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable();
    }
    // findProgram() refuses names with a slash, hence the separate check of absolute paths above.
    // An entry without a program gives an empty name, which it skips, so the answer is false.
    return !findProgram({ program }, searchPath).isEmpty();
}
