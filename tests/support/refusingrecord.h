// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a real record file refuse every write of its settings table (who
// practises), as a full or locked file would, while the rest keeps working.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// False when the triggers could not be made.
inline bool refuseSettingsWrites(const QString& recordPath)
{
    const QString connection = QStringLiteral("refuseSettingsWrites");
    bool made = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(recordPath);
        made = db.open();
        QSqlQuery refuse(db);
        for (const char* event : { "INSERT", "UPDATE", "DELETE" })
            made = made
                && refuse.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON settings "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                   .arg(QLatin1String(event)));
    }
    QSqlDatabase::removeDatabase(connection);
    return made;
}
