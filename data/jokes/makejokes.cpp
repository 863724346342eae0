// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the readable joke list (UTF-8, jokes separated by blank lines,
// '#' lines are notes) into the joke files witz1.dat, witz2.dat, ... with the
// program's own joke writer. Every joke must fit the joke file: at most nine
// lines of at most 34 characters, every character in code page 850 (checked by reading each written file
// back). A joke
// that does not fit stops the build with the line that breaks the rule.
#include "rewards/jokefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

struct Joke {
    int firstLine;
    QStringList lines;
};

void fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) {
        fail("Aufruf: makejokes WITZLISTE ZIELORDNER MINDESTANZAHL [NAMENSLISTE]");
        return 2;
    }
    const QString source = args[1];
    const QDir target(args[2]);
    const int minimum = args[3].toInt();

    QFile file(source);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(QString("%1: kann nicht gelesen werden").arg(source));
        return 1;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);

    QList<Joke> jokes;
    bool inJoke = false;
    bool ok = true;
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        const QString line = in.readLine();
        if (line.startsWith('#'))
            continue;
        if (line.trimmed().isEmpty()) {
            inJoke = false;
            continue;
        }
        if (!inJoke)
            jokes.append(Joke { lineNo, {} });
        inJoke = true;
        jokes.last().lines.append(line);

        const QString where = QString("%1:%2: ").arg(source).arg(lineNo);
        if (line.size() > JokeLineLength) {
            fail(where
                + QString("Zeile hat %1 Zeichen, erlaubt sind %2").arg(line.size()).arg(JokeLineLength));
            ok = false;
        }
        if (jokes.last().lines.size() == JokeLineCount + 1) {
            fail(where + QString("Witz hat mehr als %1 Zeilen").arg(JokeLineCount));
            ok = false;
        }
    }
    if (jokes.size() < minimum) {
        fail(QString("%1: nur %2 Witze, gebraucht werden %3").arg(source).arg(jokes.size()).arg(minimum));
        ok = false;
    }
    if (!ok)
        return 1;

    // Each joke goes through a joke file and back as the program will read
    // it: a character that code page 850 lacks would come back as '?'.
    QTemporaryDir scratch;
    const QString probe = scratch.filePath("probe.dat");
    for (const Joke& joke : jokes) {
        const bool written = writeJokeFile(probe, joke.lines);
        const JokeReadResult read = readJokeFile(probe);
        if (!written || read.status != JokeReadStatus::Read
            || read.lines.mid(0, joke.lines.size()) != joke.lines) {
            fail(QString("%1:%2: Witz enthält ein Zeichen, das eine Witzdatei nicht speichern kann")
                     .arg(source)
                     .arg(joke.firstLine));
            ok = false;
        }
    }
    if (!ok)
        return 1;

    QByteArray names;
    for (int n = 1; n <= jokes.size(); ++n) {
        const QString fileName = QString("witz%1.dat").arg(n);
        const QString name = target.filePath(fileName);
        if (!writeJokeFile(name, jokes[n - 1].lines)) {
            fail(QString("%1: kann nicht geschrieben werden").arg(name));
            return 1;
        }
        names += fileName.toUtf8() + '\n';
    }
    // The names of the files written, for installing them by name.
    if (args.size() == 5) {
        QSaveFile list(args[4]);
        if (!list.open(QIODevice::WriteOnly) || list.write(names) != names.size() || !list.commit()) {
            fail(QString("%1: kann nicht geschrieben werden").arg(args[4]));
            return 1;
        }
    }
    return 0;
}
