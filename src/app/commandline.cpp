// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <QFile>
#include <algorithm>
#include <utility>

namespace {
// Qt's own options, which the application object takes out of the arguments
// (with one dash or two, the value after the option or after "=").
const QStringList QtOptionsWithValue = { QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("display"),
    QStringLiteral("geometry"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowtitle"),
    QStringLiteral("qwindowicon"), QStringLiteral("session"), QStringLiteral("style"),
    QStringLiteral("stylesheet"), QStringLiteral("name"), QStringLiteral("title"), QStringLiteral("visual") };
// Names stand here without dashes because qtOptionLength strips them before it looks. These
// options take no value, so "-reverse=1" does not count as one of Qt's and is later refused as
// unknown.
const QStringList QtOptionsAlone
    = { QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("sync"),
          QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("testability") };

// How many arguments Qt's option at `i` takes up (0: not one of Qt's).
int qtOptionLength(const QStringList& arguments, int i)
{
    QString name = arguments[i];
    if (!name.startsWith(QLatin1Char('-')))
        return 0;
    // One or two dashes come off, no more: "-style" and "--style" both become "style", while
    // "---style" keeps a dash and matches nothing.
    name = name.mid(name.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    // With "=" the value is part of the same argument, so "--style=fusion" takes up 1 place. Only
    // the part before the first "=" is compared.
    if (equals >= 0)
        return QtOptionsWithValue.contains(name.left(equals)) ? 1 : 0;
    if (QtOptionsAlone.contains(name))
        return 1;
    // The value is the next argument, whatever it looks like: "-style fusion" takes up 2 places.
    // As the last argument the option counts 1, so the caller does not step past the end of the
    // list.
    if (QtOptionsWithValue.contains(name))
        return i + 1 < arguments.size() ? 2 : 1;
    return 0;
}
}

// Reads the arguments from left to right, without the program's name, and stops at the first
// mistake or at a request for help. Qt's options are skipped, and at most one action is accepted.
CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    // A refusal is built afresh, so it carries no file or connection gathered from earlier
    // arguments.
    const auto refuse = [](const QString& error) {
        return CommandLine { CommandLineAction::Refuse, {}, {}, error };
    };
    const QString setUpClass = QStringLiteral("--setup-class");
    const QList<std::pair<QString, CommandLineAction>> exports
        = { { QStringLiteral("--export-progress"), CommandLineAction::ExportProgress },
              { QStringLiteral("--export-summary"), CommandLineAction::ExportSummary } };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Asked before the program's own options, so that the value of a Qt option is never taken
        // for an option or a stray argument.
        if (const int length = qtOptionLength(arguments, i)) {
            // The loop adds the last step itself: for "-style fusion" at 0, i becomes 1 here and 2
            // at the next round.
            i += length - 1;
            continue;
        }
        // Help wins over an action already accepted and leaves the arguments after it unread; a
        // mistake before it has already been refused.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.action = CommandLineAction::Help;
            return line;
        }
        // The "=" belongs to the comparison, so a longer word such as "--setup-classes" does not
        // match and ends as an unknown option.
        if (argument == setUpClass || argument.startsWith(setUpClass + QLatin1Char('='))) {
            // Any action already set is refused here, including a second --setup-class. The
            // opposite order, an export after --setup-class, is caught in the export branch.
            if (line.action != CommandLineAction::Run)
                return refuse(
                    QStringLiteral("%1 lässt sich mit keiner anderen Option verbinden.").arg(setUpClass));
            line.action = CommandLineAction::SetUpClass;
            // The connection is optional: the argument after it unless that is an option.
            if (argument != setUpClass)
                line.classServer = argument.mid(setUpClass.size() + 1);
            else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-')))
                line.classServer = arguments[++i];
            // Reading goes on, so in "--setup-class a b" the "a" is the connection and the "b" is
            // refused as an unknown argument.
            continue;
        }
        const auto option = std::find_if(exports.begin(), exports.end(), [&](const auto& known) {
            return argument == known.first || argument.startsWith(known.first + QLatin1Char('='));
        });
        if (option != exports.end()) {
            const QString& name = option->first;
            // Stays empty when the option is the last argument or nothing follows its "=", which
            // the check below turns into a refusal.
            QString file;
            if (argument != name)
                file = argument.mid(name.size() + 1);
            else if (i + 1 < arguments.size())
                file = arguments[++i];
            if (file.isEmpty())
                return refuse(QStringLiteral("Nach %1 fehlt der Name der Datei.").arg(name));
            // "-" alone is standard output; anything else with a dash in
            // front is an option given where the file belongs.
            if (file.startsWith(QLatin1Char('-')) && file != QLatin1String("-"))
                return refuse(
                    QStringLiteral("Nach %1 fehlt der Name der Datei (%2 ist eine Option; eine Datei "
                                   "dieses Namens heißt ./%2).")
                        .arg(name, file));
            if (line.action == CommandLineAction::SetUpClass)
                return refuse(
                    QStringLiteral("%1 lässt sich mit keiner anderen Option verbinden.").arg(setUpClass));
            // Comes before the general check for a second action, which would otherwise also catch
            // a repeated option and give the less exact message.
            if (line.action == option->second)
                return refuse(QStringLiteral("%1 darf nur einmal angegeben werden.").arg(name));
            if (line.action != CommandLineAction::Run)
                return refuse(QStringLiteral("Es kann nur eine Ausgabe auf einmal geschrieben werden."));
            // Action and file are set together, only after all checks have passed.
            line.action = option->second;
            line.exportFile = file;
            continue;
        }
        // The program opens no files by argument: whatever else is given is
        // a mistake the user should hear of.
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
            return refuse(QStringLiteral("Unbekannte Option: %1").arg(argument));
        // Reached by words without a dash and by a lone "-", which has a meaning only as the file
        // of an export.
        return refuse(QStringLiteral("Unbekanntes Argument: %1").arg(argument));
    }
    return line;
}

// Turns the raw arguments into text for the other overload. Starts at 1, since argv[0] is the
// program's name.
CommandLine parseCommandLine(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        const QString text = QFile::decodeName(given);
        // Bytes that do not survive the way to text and back would name a different file later.
        // This is checked for every argument before any is interpreted, so even a "--help" in
        // front does not prevent the refusal.
        if (QFile::encodeName(text) != given)
            return CommandLine { CommandLineAction::Refuse, {}, {},
                QStringLiteral("Das Argument „%1“ ist in der Zeichenkodierung des Systems nicht "
                               "lesbar; Zumo kann diesen Dateinamen nicht verwenden.")
                    .arg(text) };
        arguments << text;
    }
    return parseCommandLine(arguments);
}

// The option names are written out here a second time, apart from those parseCommandLine compares
// with, so a change to one must be made in both. The bars in the first lines mirror the rule of
// one action per call.
QString usageText()
{
    return QStringLiteral("Aufruf: zumo [--export-progress DATEI | --export-summary DATEI |\n"
                          "             --setup-class [VERBINDUNG] | --help]\n"
                          "\n"
                          "Ohne Optionen startet Zumo.\n"
                          "  --export-progress DATEI  schreibt den Fortschritt aller Kinder als CSV-Datei\n"
                          "                           (UTF-8, \";\" zwischen den Feldern; \"-\" für die\n"
                          "                           Standardausgabe) und beendet sich, ohne ein Fenster\n"
                          "                           zu öffnen\n"
                          "  --export-summary DATEI   schreibt ebenso die Übersicht: eine Zeile je Aufgabe\n"
                          "                           und Kind mit Stand, Antworten und Fälligkeit\n"
                          "  --setup-class [VERBINDUNG]\n"
                          "                           richtet auf dem Klassenserver (VERBINDUNG: eine\n"
                          "                           libpq-Verbindungsangabe oder ein Dienstname; ohne sie\n"
                          "                           der eingestellte) die Tabellen und Rollen für Zumo\n"
                          "                           ein, als dessen Administrator; das Passwort steht in\n"
                          "                           ~/.pgpass\n"
                          "  --help                   zeigt diesen Text\n");
}
