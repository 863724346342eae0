// SPDX-License-Identifier: GPL-3.0-or-later
// A second program for the record's tests, run as a real process:
//   record_opener open PATH ROW COUNT
//     prints "ready", waits for a line on standard input, then opens the
//     record, appends COUNT answers of ROW for the current (or default) child
//     and prints "stored N"; exits 0 when the record opened and every answer
//     was stored.
//   record_opener hold PATH
//     takes the record's write lock with an answer of its own, prints "held",
//     and commits when a line arrives on standard input.
#include "progress/practicerecord.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <iostream>
#include <string>

namespace {
void say(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void awaitLine()
{
    std::string line;
    std::getline(std::cin, line);
}

int openAndAppend(const QString& path, int row, int count)
{
    say("ready");
    awaitLine();
    PracticeRecord record(path);
    const RecordOpen opened = record.open();
    if (opened != RecordOpen::Opened) {
        std::printf("open failed: %s\n", qPrintable(record.lastError()));
        return 2;
    }
    int stored = 0;
    for (int i = 0; i < count; ++i) {
        const std::optional<qint64> child = record.currentOrDefaultChild();
        if (child
            && record.append(*child,
                RecordedAnswer { Fact { Operation::Multiplication, row, i % 10 + 1 }, Outcome::RightFirstTry,
                    1000 + i, QDateTime::currentDateTimeUtc() }))
            ++stored;
        else
            std::printf("append failed: %s\n", qPrintable(record.lastError()));
    }
    std::printf("stored %d\n", stored);
    return stored == count ? 0 : 3;
}

int holdTheLock(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    db.setDatabaseName(path);
    if (!db.open())
        return 2;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))
        || !query.exec(QStringLiteral("INSERT INTO answers (child, time, kind, row, number, result, ms) "
                                      "VALUES (1, 0, 0, 9, 9, 0, 1)"))) {
        std::printf("hold failed: %s\n", qPrintable(query.lastError().text()));
        return 3;
    }
    say("held");
    awaitLine();
    return query.exec(QStringLiteral("COMMIT")) ? 0 : 4;
}
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 5 && arguments[1] == QStringLiteral("open"))
        return openAndAppend(arguments[2], arguments[3].toInt(), arguments[4].toInt());
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("hold"))
        return holdTheLock(arguments[2]);
    std::fprintf(stderr, "usage: record_opener open PATH ROW COUNT | hold PATH\n");
    return 1;
}
