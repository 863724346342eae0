// SPDX-License-Identifier: GPL-3.0-or-later
#include "progresscsv.h"

#include "facts/facttext.h"
#include "platform/filewrite.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {
QString field(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString resultText(Outcome result)
{
    switch (result) {
    case Outcome::RightFirstTry:
        return QStringLiteral("richtig");
    case Outcome::RightAfterRetry:
        return QStringLiteral("richtig nach Wiederholung");
    case Outcome::Solved:
        break;
    }
    return QStringLiteral("gelöst");
}

struct Line {
    const Child* child;
    RecordedAnswer answer;
};
}

QByteArray progressCsv(const PracticeRecord& record, std::optional<qint64> childId)
{
    const QList<Child> children = record.children();
    QList<Line> lines;
    for (const Child& child : children) {
        if (childId && child.id != *childId)
            continue;
        for (const RecordedAnswer& answer : record.answers(child.id))
            lines.append(Line { &child, answer });
    }
    // Each child's answers are in order already; the merge keeps that order
    // for answers of the same millisecond.
    std::stable_sort(lines.begin(), lines.end(),
        [](const Line& a, const Line& b) { return a.answer.time < b.answer.time; });

    QString text = QStringLiteral("Kind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden\n");
    for (const Line& line : lines) {
        const RecordedAnswer& answer = line.answer;
        text += field(line.child->name) + QLatin1Char(';')
            + answer.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(';')
            + QString::fromLatin1(operationWord(answer.fact.operation)) + QLatin1Char(';')
            + QString::number(answer.fact.row) + QLatin1Char(';') + QString::number(answer.fact.number)
            + QLatin1Char(';') + resultText(answer.result) + QLatin1Char(';')
            + QString::number(answer.milliseconds) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool saveProgressCsv(
    const PracticeRecord& record, std::optional<qint64> childId, const QString& filePath, QString& error)
{
    const QByteArray csv = progressCsv(record, childId);
    if (filePath == QStringLiteral("-")) {
        QFile out;
        if (out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(csv) == csv.size())
            return true;
        error = QStringLiteral("Die Ausgabe kann nicht geschrieben werden.");
        return false;
    }
    if (replaceFileContents(filePath, csv))
        return true;
    error = QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(filePath);
    return false;
}
