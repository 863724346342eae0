// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

namespace {
// Qt's own options, which the application object takes out of the arguments
// (with one dash or two, the value after the option or after "=").
const QStringList QtOptionsWithValue = { QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("display"),
    QStringLiteral("geometry"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowtitle"),
    QStringLiteral("qwindowicon"), QStringLiteral("session"), QStringLiteral("style"),
    QStringLiteral("stylesheet"), QStringLiteral("name"), QStringLiteral("title"), QStringLiteral("visual") };
const QStringList QtOptionsAlone
    = { QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("sync"),
          QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("testability") };

// How many arguments Qt's option at `i` takes up (0: not one of Qt's).
int qtOptionLength(const QStringList& arguments, int i)
{
    QString name = arguments[i];
    if (!name.startsWith(QLatin1Char('-')))
        return 0;
    name = name.mid(name.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    if (equals >= 0)
        return QtOptionsWithValue.contains(name.left(equals)) ? 1 : 0;
    if (QtOptionsAlone.contains(name))
        return 1;
    if (QtOptionsWithValue.contains(name))
        return i + 1 < arguments.size() ? 2 : 1;
    return 0;
}
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    const QString exportOption = QStringLiteral("--export-progress");
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (const int length = qtOptionLength(arguments, i)) {
            i += length - 1;
            continue;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.action = CommandLineAction::Help;
            return line;
        }
        QString file;
        bool isExport = false;
        if (argument == exportOption) {
            if (i + 1 >= arguments.size()) {
                return CommandLine { CommandLineAction::Refuse, {},
                    QStringLiteral("Nach %1 fehlt der Name der Datei.").arg(exportOption) };
            }
            file = arguments[++i];
            isExport = true;
        } else if (argument.startsWith(exportOption + QLatin1Char('='))) {
            file = argument.mid(exportOption.size() + 1);
            isExport = true;
        }
        if (isExport) {
            if (file.isEmpty())
                return CommandLine { CommandLineAction::Refuse, {},
                    QStringLiteral("Nach %1 fehlt der Name der Datei.").arg(exportOption) };
            if (line.action == CommandLineAction::ExportProgress)
                return CommandLine { CommandLineAction::Refuse, {},
                    QStringLiteral("%1 darf nur einmal angegeben werden.").arg(exportOption) };
            line.action = CommandLineAction::ExportProgress;
            line.exportFile = file;
            continue;
        }
        // The program opens no files by argument: whatever else is given is
        // a mistake the user should hear of.
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
            return CommandLine { CommandLineAction::Refuse, {},
                QStringLiteral("Unbekannte Option: %1").arg(argument) };
        return CommandLine { CommandLineAction::Refuse, {},
            QStringLiteral("Unbekanntes Argument: %1").arg(argument) };
    }
    return line;
}

QString usageText()
{
    return QStringLiteral("Aufruf: zumo [--export-progress DATEI | --help]\n"
                          "\n"
                          "Ohne Optionen startet Zumo.\n"
                          "  --export-progress DATEI  schreibt den Fortschritt aller Kinder als CSV-Datei\n"
                          "                           (UTF-8, \";\" zwischen den Feldern; \"-\" für die\n"
                          "                           Standardausgabe) und beendet sich, ohne ein Fenster\n"
                          "                           zu öffnen\n"
                          "  --help                   zeigt diesen Text\n");
}
