// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a practice record of many answers for the export benchmark:
//   progress_fill_record FILE ANSWERS [CHILDREN]
// The record and its children come from PracticeRecord; the answers (one a
// minute, spread over the children, the facts drawn with a fixed seed) go in
// with one transaction, since appending them one by one would take hours; so
// the schedules kept per fact are not made, and the record serves the export
// of answers, not the map.
#include "progress/practicerecord.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: progress_fill_record FILE ANSWERS [CHILDREN]\n", stderr);
        return 2;
    }
    const QString path = arguments[1];
    const qint64 count = arguments[2].toLongLong();
    const int childCount = arguments.size() > 3 ? arguments[3].toInt() : 1;
    QList<qint64> children;
    {
        PracticeRecord record(path);
        if (record.open() != RecordOpen::Opened)
            return 1;
        for (int i = 0; i < childCount; ++i)
            children << *record.addChild(QStringLiteral("Kind %1").arg(i + 1));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    if (!db.open() || !db.transaction())
        return 1;
    {
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "INSERT INTO answers (child, time, kind, row, number, result, ms) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        QRandomGenerator random(11);
        // From a day in 2024 on, one answer a minute, across the summer-time changes.
        const qint64 start = QDateTime(QDate(2024, 1, 8), QTime(8, 0)).toMSecsSinceEpoch();
        for (qint64 i = 0; i < count; ++i) {
            const int kind = int(random.bounded(2));
            insert.bindValue(0, children[int(i % children.size())]);
            insert.bindValue(1, start + i * 60000 + random.bounded(1000));
            insert.bindValue(2, kind);
            insert.bindValue(3, 1 + int(random.bounded(10)));
            insert.bindValue(4, 1 + int(random.bounded(kind == 1 ? 9 : 10)));
            insert.bindValue(5, random.bounded(10) < 8 ? 0 : 1 + int(random.bounded(2)));
            insert.bindValue(6, 500 + int(random.bounded(5000)));
            if (!insert.exec())
                return 1;
        }
    }
    return db.commit() ? 0 : 1;
}
