// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString FindProgram(const QStringList& candidates, const QString& searchPath)
{
    const QStringList dirs = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& name : candidates) {
        // A name with a slash would be a path, not a program to search for.
        if (name.isEmpty() || name.contains(QLatin1Char('/')))
            continue;
        for (const QString& dir : dirs) {
            if (QDir::isRelativePath(dir))
                continue;
            const QFileInfo file(QDir(dir).filePath(name));
            if (file.isFile() && file.isExecutable())
                return file.absoluteFilePath();
        }
    }
    return QString();
}

LaunchResult SystemLauncher::Start(const QStringList& candidates, const QStringList& arguments)
{
    const QString program = FindProgram(candidates, qEnvironmentVariable("PATH"));
    if (program.isEmpty())
        return LaunchResult::NotFound;
    return QProcess::startDetached(program, arguments) ? LaunchResult::Started : LaunchResult::Failed;
}
