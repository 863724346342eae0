// SPDX-License-Identifier: GPL-3.0-or-later
#include "practicerecord.h"

#include <QAtomicInt>
#include <QCollator>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>
#include <array>
#include <sqlite3.h>

namespace {
// Version 1 held children and answers; version 2 added the settings table
// (who practises now) and the indexes the map's queries use; version 3 the
// totals per fact, kept by a trigger with every answer, and an index by fact
// and time, so the map reads a few hundred rows, not every answer; version 4
// the schedule of the mastery rule per fact (fact_schedule) and the days on
// which facts became sure or fell back (sure_changes), both kept by append()
// and made from the stored answers when an older file is opened; version 5
// dropped the index by fact and id, which the one by fact and time covers;
// version 6 the totals per child and local day (practice_days), kept by a
// trigger with every answer, for the map's chart and its effort figures;
// version 7 the rows that became sure as a whole (sure_rows), once each, with
// the rows already sure when it came; version 8 the children of a class
// (class_child: the child's id on the class server; in_class: listed by the
// class now), with names unique among the children set up at home only;
// version 9 each answer's own id (answers.uuid) and the answers of class
// children waiting for the class server (class_outbox).
constexpr int CurrentSchema = 9;

QAtomicInt connectionCount;

// SQLite's primary result codes for a file that is no database or is damaged.
bool isDamage(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == 26 /* SQLITE_NOTADB */ || code == 11 /* SQLITE_CORRUPT */;
}

qint64 toStored(const QDateTime& time)
{
    return (time.isValid() ? time : QDateTime::currentDateTime()).toMSecsSinceEpoch();
}

QDateTime fromStored(const QVariant& value)
{
    if (value.isNull())
        return {};
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

// The record keeps a fact as the columns kind (0 multiplication, 1 division),
// row and number, and an outcome as result (0, 1, 2): the values of
// Operation and Outcome.
int storedValue(Operation operation)
{
    return static_cast<int>(operation);
}

int storedValue(Outcome outcome)
{
    return static_cast<int>(outcome);
}

// The fact in the columns first (kind), first + 1 (row) and first + 2 (number).
Fact factFromStored(const QSqlQuery& query, int first)
{
    return Fact { static_cast<Operation>(query.value(first).toInt()), query.value(first + 1).toInt(),
        query.value(first + 2).toInt() };
}

Outcome outcomeFromStored(const QVariant& value)
{
    return static_cast<Outcome>(value.toInt());
}

// The answer in the columns first to first + 5: kind, row, number, result,
// ms and time.
RecordedAnswer answerFromStored(const QSqlQuery& query, int first)
{
    return RecordedAnswer { factFromStored(query, first), outcomeFromStored(query.value(first + 3)),
        query.value(first + 4).toInt(), fromStored(query.value(first + 5)) };
}

// Days are stored as Julian day numbers.
QVariant dayToStored(const QDate& day)
{
    return day.isValid() ? QVariant(day.toJulianDay()) : QVariant(QMetaType(QMetaType::LongLong));
}

QDate dayFromStored(const QVariant& value)
{
    return value.isNull() ? QDate() : QDate::fromJulianDay(value.toLongLong());
}

// The schedule in the columns first (streak), first + 1 (last_day),
// first + 2 (due_day) and first + 3 (missed); a fact without a row has the
// empty schedule.
FactSchedule scheduleFromStored(const QSqlQuery& query, int first)
{
    FactSchedule schedule;
    if (query.value(first + 1).isNull())
        return schedule;
    schedule.streak = query.value(first).toInt();
    schedule.lastDay = dayFromStored(query.value(first + 1));
    schedule.due = dayFromStored(query.value(first + 2));
    schedule.missed = query.value(first + 3).toBool();
    return schedule;
}
}

QString PracticeRecord::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/zumo/fortschritt.sqlite");
}

PracticeRecord::PracticeRecord(QString filePath)
    : path(std::move(filePath))
    , connection(QStringLiteral("zumo-record-%1").arg(connectionCount.fetchAndAddRelaxed(1)))
{
}

PracticeRecord::~PracticeRecord()
{
    close();
}

QSqlDatabase PracticeRecord::database() const
{
    return QSqlDatabase::database(connection, false);
}

void PracticeRecord::close()
{
    insertAnswer.reset();
    readSchedule.reset();
    storeSchedule.reset();
    storeSureChange.reset();
    queueForClass.reset();
    opened = false;
    if (QSqlDatabase::contains(connection)) {
        database().close();
        QSqlDatabase::removeDatabase(connection);
    }
}

bool PracticeRecord::exec(QSqlQuery& query) const
{
    if (query.exec())
        return true;
    noteFailure(query.lastError());
    return false;
}

bool PracticeRecord::exec(const QString& statement) const
{
    QSqlQuery query(database());
    if (query.exec(statement))
        return true;
    noteFailure(query.lastError());
    return false;
}

RecordOpen PracticeRecord::open()
{
    close();
    damagedCopy.clear();
    damaged = false;
    Prepared prepared = prepareFile();
    if (prepared == Prepared::Damaged) {
        close();
        if (!moveAside())
            return RecordOpen::Failed;
        prepared = prepareFile();
        if (prepared == Prepared::Ready) {
            opened = true;
            return RecordOpen::MovedAside;
        }
    }
    if (prepared != Prepared::Ready) {
        close();
        return prepared == Prepared::Newer ? RecordOpen::WrittenByNewerVersion : RecordOpen::Failed;
    }
    opened = true;
    return RecordOpen::Opened;
}

RecordOpen PracticeRecord::startAfresh()
{
    close();
    damagedCopy.clear();
    damaged = false;
    if (QFileInfo::exists(path) && !moveAside())
        return RecordOpen::Failed;
    const QString movedTo = damagedCopy;
    const RecordOpen reopened = open();
    damagedCopy = movedTo;
    return reopened == RecordOpen::Opened ? RecordOpen::MovedAside : reopened;
}

void PracticeRecord::noteFailure(const QSqlError& error) const
{
    errorText = error.text();
    if (isDamage(error))
        damaged = true;
}

PracticeRecord::Prepared PracticeRecord::prepareFile()
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        errorText = QStringLiteral("cannot make the folder of %1").arg(path);
        return Prepared::Failed;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout));
    if (!db.open()) {
        errorText = db.lastError().text();
        return isDamage(db.lastError()) ? Prepared::Damaged : Prepared::Failed;
    }
    // A newer schema is found before anything is changed, so its file stays
    // exactly as that version wrote it.
    const Prepared known = prepareSchema(false);
    if (known != Prepared::Ready)
        return known;

    QSqlQuery wal(db);
    if (!wal.exec(QStringLiteral("PRAGMA journal_mode = WAL"))) {
        errorText = wal.lastError().text();
        return isDamage(wal.lastError()) ? Prepared::Damaged : Prepared::Failed;
    }
    wal.finish();
    // WAL with NORMAL synchronisation: a commit costs no disk flush, and the
    // database stays consistent if the machine goes down.
    if (!exec(QStringLiteral("PRAGMA synchronous = NORMAL"))
        || !exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(automaticCheckpoints ? 1000 : 0)))
        return Prepared::Failed;
    if (!passesQuickCheck())
        return errorText.isEmpty() ? Prepared::Damaged : Prepared::Failed;

    const Prepared schema = prepareSchema(true);
    if (schema != Prepared::Ready)
        return schema;

    insertAnswer = std::make_unique<QSqlQuery>(db);
    if (!insertAnswer->prepare(
            QStringLiteral("INSERT INTO answers (child, time, kind, row, number, result, ms, uuid) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))) {
        errorText = insertAnswer->lastError().text();
        return Prepared::Failed;
    }
    // Only a class child's answers wait for the class server.
    queueForClass = std::make_unique<QSqlQuery>(db);
    if (!queueForClass->prepare(
            QStringLiteral("INSERT INTO class_outbox (answer) SELECT ? WHERE EXISTS "
                           "(SELECT 1 FROM children WHERE id = ? AND class_child IS NOT NULL)"))) {
        errorText = queueForClass->lastError().text();
        return Prepared::Failed;
    }
    return prepareScheduleQueries() ? Prepared::Ready : Prepared::Failed;
}

bool PracticeRecord::prepareScheduleQueries()
{
    QSqlDatabase db = database();
    readSchedule = std::make_unique<QSqlQuery>(db);
    storeSchedule = std::make_unique<QSqlQuery>(db);
    storeSureChange = std::make_unique<QSqlQuery>(db);
    const bool prepared
        = readSchedule->prepare(QStringLiteral("SELECT streak, last_day, due_day, missed FROM fact_schedule "
                                               "WHERE child = ? AND kind = ? AND row = ? AND number = ?"))
        && storeSchedule->prepare(
            QStringLiteral("INSERT OR REPLACE INTO fact_schedule (child, kind, row, number, streak, "
                           "last_day, due_day, missed) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        && storeSureChange->prepare(QStringLiteral(
            "INSERT INTO sure_changes (child, kind, row, number, day, change) VALUES (?, ?, ?, ?, ?, ?)"));
    if (!prepared) {
        for (const auto* query : { readSchedule.get(), storeSchedule.get(), storeSureChange.get() }) {
            if (query->lastError().isValid())
                errorText = query->lastError().text();
        }
    }
    return prepared;
}

bool PracticeRecord::writeSchedule(
    qint64 childId, const Fact& fact, const FactSchedule& before, const FactSchedule& after)
{
    QSqlQuery& store = *storeSchedule;
    store.bindValue(0, childId);
    store.bindValue(1, storedValue(fact.operation));
    store.bindValue(2, fact.row);
    store.bindValue(3, fact.number);
    store.bindValue(4, after.streak);
    store.bindValue(5, dayToStored(after.lastDay));
    store.bindValue(6, dayToStored(after.due));
    store.bindValue(7, int(after.missed));
    if (!exec(store))
        return false;
    if (before.isSure() == after.isSure())
        return true;
    QSqlQuery& change = *storeSureChange;
    change.bindValue(0, childId);
    change.bindValue(1, storedValue(fact.operation));
    change.bindValue(2, fact.row);
    change.bindValue(3, fact.number);
    change.bindValue(4, dayToStored(after.lastDay));
    change.bindValue(5, after.isSure() ? 1 : -1);
    return exec(change);
}

// Folds every stored answer into the schedules, fact by fact in the order the
// answers were given.
bool PracticeRecord::fillSchedules()
{
    if (!prepareScheduleQueries())
        return false;
    QSqlQuery all(database());
    all.setForwardOnly(true);
    all.prepare(QStringLiteral("SELECT child, kind, row, number, result, ms, time FROM answers "
                               "ORDER BY child, kind, row, number, id"));
    if (!exec(all))
        return false;
    qint64 child = -1;
    Fact fact;
    FactSchedule schedule;
    bool any = false;
    while (all.next()) {
        const qint64 nextChild = all.value(0).toLongLong();
        const Fact nextFact = factFromStored(all, 1);
        if (any && (nextChild != child || nextFact != fact)) {
            if (!writeSchedule(child, fact, schedule, schedule))
                return false;
            schedule = FactSchedule();
        }
        child = nextChild;
        fact = nextFact;
        any = true;
        FactSchedule before = schedule;
        schedule.add(FactAnswer { outcomeFromStored(all.value(4)), all.value(5).toInt(),
            fromStored(all.value(6)).toTimeZone(zone).date() });
        // The days on which the fact became sure or fell back, as append()
        // keeps them.
        if (before.isSure() != schedule.isSure() && !writeSchedule(child, fact, before, schedule))
            return false;
    }
    return !any || writeSchedule(child, fact, schedule, schedule);
}

namespace {
// Interrupts a statement once its deadline has passed.
int stopAtDeadline(void* deadline)
{
    return static_cast<QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0;
}
}

bool PracticeRecord::passesQuickCheck()
{
    errorText.clear();
    if (checkTimeLimit <= 0)
        return true;
    QSqlDatabase db = database();
    const QVariant handle = db.driver()->handle();
    sqlite3* sqlite = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        sqlite = *static_cast<sqlite3* const*>(handle.constData());
    // A large file is checked as far as the time allows: the check must not
    // make the start wait long.
    QDeadlineTimer deadline(checkTimeLimit);
    if (sqlite)
        sqlite3_progress_handler(sqlite, 1000, stopAtDeadline, &deadline);
    QSqlQuery check(db);
    check.setForwardOnly(true);
    const bool ran = check.exec(QStringLiteral("PRAGMA quick_check"));
    QStringList problems;
    while (ran && check.next())
        problems << check.value(0).toString();
    const QSqlError error = check.lastError();
    check.finish();
    if (sqlite)
        sqlite3_progress_handler(sqlite, 0, nullptr, nullptr);
    if (error.isValid() && error.type() != QSqlError::NoError) {
        if (isDamage(error))
            return false;
        // Interrupted at the deadline: what was checked was sound.
        if ((error.nativeErrorCode().toInt() & 0xff) == SQLITE_INTERRUPT)
            return true;
        errorText = error.text();
        return false;
    }
    if (problems == QStringList { QStringLiteral("ok") })
        return true;
    return false;
}

PracticeRecord::Prepared PracticeRecord::prepareSchema(bool migrating)
{
    QSqlDatabase db = database();
    const auto fail = [&](const QSqlError& error) {
        if (migrating)
            exec(QStringLiteral("ROLLBACK"));
        errorText = error.text();
        return isDamage(error) ? Prepared::Damaged : Prepared::Failed;
    };
    // The exclusive transaction makes a second program wait here until the
    // first has finished, then read the finished schema.
    QSqlQuery begin(db);
    if (migrating && !begin.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return fail(begin.lastError());
    // Reading the schema is the first access to the file: a file that is no
    // database fails here.
    QSqlQuery tables(db);
    tables.setForwardOnly(true);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return fail(tables.lastError());
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    tables.finish();

    int version = 0;
    if (names.contains(QStringLiteral("schema_version"))) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT version FROM schema_version")) || !query.next())
            return fail(query.lastError());
        version = query.value(0).toInt();
    } else if (!names.isEmpty()) {
        // Tables of something else: not our record.
        if (migrating)
            exec(QStringLiteral("ROLLBACK"));
        errorText = QStringLiteral("%1 holds no practice record").arg(path);
        return Prepared::Damaged;
    }
    if (version > CurrentSchema) {
        if (migrating)
            exec(QStringLiteral("ROLLBACK"));
        errorText = QStringLiteral("%1 was written by a newer Zumo (schema %2)").arg(path).arg(version);
        return Prepared::Newer;
    }
    if (!migrating)
        return Prepared::Ready;
    if (version < CurrentSchema && !migrate(version)) {
        const QString failure = errorText;
        exec(QStringLiteral("ROLLBACK"));
        errorText = failure;
        return damaged ? Prepared::Damaged : Prepared::Failed;
    }
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT")))
        return fail(commit.lastError());
    return Prepared::Ready;
}

bool PracticeRecord::addColumnIfMissing(const QString& table, const QString& column, const QString& type)
{
    QSqlQuery columns(database());
    columns.setForwardOnly(true);
    if (!columns.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        noteFailure(columns.lastError());
        return false;
    }
    while (columns.next()) {
        if (columns.value(1).toString() == column)
            return true;
    }
    if (!readToTheEnd(columns))
        return false;
    columns.finish();
    return exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type));
}

// Runs inside prepareSchema's exclusive transaction.
bool PracticeRecord::migrate(int fromVersion)
{
    bool ok = true;
    if (fromVersion < 1) {
        ok = exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"))
            && exec(QStringLiteral("INSERT INTO schema_version VALUES (1)"))
            && exec(
                QStringLiteral("CREATE TABLE children (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)"))
            && exec(QStringLiteral("CREATE TABLE answers (id INTEGER PRIMARY KEY, child INTEGER NOT NULL, "
                                   "time INTEGER NOT NULL, kind INTEGER NOT NULL, row INTEGER NOT NULL, "
                                   "number INTEGER NOT NULL, result INTEGER NOT NULL, ms INTEGER NOT NULL)"));
    }
    if (ok && fromVersion < 2) {
        ok = exec(QStringLiteral("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT)"))
            && exec(QStringLiteral("CREATE INDEX answers_by_fact ON answers (child, kind, row, number, id)"))
            && exec(QStringLiteral("CREATE INDEX answers_by_time ON answers (child, time)"));
    }
    if (ok && fromVersion < 3) {
        ok = exec(QStringLiteral("CREATE INDEX answers_by_fact_time "
                                 "ON answers (child, kind, row, number, time, result, ms)"))
            && exec(QStringLiteral(
                "CREATE TABLE fact_totals (child INTEGER NOT NULL, kind INTEGER NOT NULL, "
                "row INTEGER NOT NULL, number INTEGER NOT NULL, answers INTEGER NOT NULL, "
                "right_first INTEGER NOT NULL, last_time INTEGER NOT NULL, last_miss INTEGER, "
                "sum_ms INTEGER NOT NULL, PRIMARY KEY (child, kind, row, number)) WITHOUT ROWID"))
            && exec(QStringLiteral("INSERT INTO fact_totals SELECT child, kind, row, number, count(*), "
                                   "sum(result = 0), max(time), "
                                   "max(CASE WHEN result <> 0 THEN time END), sum(ms) FROM answers GROUP BY "
                                   "child, kind, row, number"))
            && exec(QStringLiteral(
                "CREATE TRIGGER fact_totals_on_answer AFTER INSERT ON answers BEGIN "
                "INSERT INTO fact_totals VALUES (new.child, new.kind, new.row, new.number, 1, new.result = "
                "0, "
                " new.time, CASE WHEN new.result <> 0 THEN new.time END, new.ms) "
                "ON CONFLICT (child, kind, row, number) DO UPDATE SET answers = answers + 1, "
                " right_first = right_first + (new.result = 0), last_time = max(last_time, new.time), "
                " last_miss = CASE WHEN new.result <> 0 THEN max(coalesce(last_miss, new.time), new.time) "
                " ELSE last_miss END, sum_ms = sum_ms + new.ms; "
                "END"));
    }
    if (ok && fromVersion < 4) {
        ok = exec(QStringLiteral("CREATE TABLE fact_schedule (child INTEGER NOT NULL, kind INTEGER NOT NULL, "
                                 "row INTEGER NOT NULL, number INTEGER NOT NULL, streak INTEGER NOT NULL, "
                                 "last_day INTEGER NOT NULL, due_day INTEGER, missed INTEGER NOT NULL, "
                                 "PRIMARY KEY (child, kind, row, number)) WITHOUT ROWID"))
            && exec(
                QStringLiteral("CREATE TABLE sure_changes (child INTEGER NOT NULL, kind INTEGER NOT NULL, "
                               "row INTEGER NOT NULL, number INTEGER NOT NULL, day INTEGER NOT NULL, "
                               "change INTEGER NOT NULL)"))
            && exec(QStringLiteral("CREATE INDEX sure_changes_by_day ON sure_changes (child, day)"))
            && fillSchedules();
    }
    if (ok && fromVersion < 5) {
        // The index by fact and time serves every lookup by fact.
        ok = exec(QStringLiteral("DROP INDEX IF EXISTS answers_by_fact"));
    }
    if (ok && fromVersion < 6) {
        // The day is the local calendar day of the answer, as the map shows it.
        // Made afresh from the answers, whatever a file claiming an older
        // version holds.
        ok = exec(QStringLiteral("DROP TRIGGER IF EXISTS practice_days_on_answer"))
            && exec(QStringLiteral("DROP TABLE IF EXISTS practice_days"))
            && exec(QStringLiteral("CREATE TABLE practice_days (child INTEGER NOT NULL, day TEXT NOT NULL, "
                                   "answers INTEGER NOT NULL, sum_ms INTEGER NOT NULL, "
                                   "last_time INTEGER NOT NULL, PRIMARY KEY (child, day)) WITHOUT ROWID"))
            && exec(
                QStringLiteral("INSERT INTO practice_days SELECT child, "
                               "date(time / 1000, 'unixepoch', 'localtime'), count(*), sum(ms), max(time) "
                               "FROM answers GROUP BY 1, 2"))
            && exec(QStringLiteral(
                "CREATE TRIGGER practice_days_on_answer AFTER INSERT ON answers BEGIN "
                "INSERT INTO practice_days VALUES (new.child, date(new.time / 1000, 'unixepoch', "
                "'localtime'), 1, new.ms, new.time) "
                "ON CONFLICT (child, day) DO UPDATE SET answers = answers + 1, sum_ms = sum_ms + new.ms, "
                " last_time = max(last_time, new.time); "
                "END"));
    }
    if (ok && fromVersion < 7) {
        ok = exec(QStringLiteral(
                 "CREATE TABLE IF NOT EXISTS sure_rows (child INTEGER NOT NULL, kind INTEGER NOT NULL, "
                 "row INTEGER NOT NULL, PRIMARY KEY (child, kind, row)) WITHOUT ROWID"))
            && exec(
                QStringLiteral("INSERT OR IGNORE INTO sure_rows SELECT child, kind, row FROM fact_schedule "
                               "WHERE streak >= %1 AND number BETWEEN 1 AND %2 GROUP BY child, kind, row "
                               "HAVING count(*) = %2")
                    .arg(SureOccasions)
                    .arg(QStringLiteral("(CASE kind WHEN %1 THEN %2 ELSE %3 END)")
                             .arg(storedValue(Operation::Division))
                             .arg(numbersInRow(Operation::Division))
                             .arg(numbersInRow(Operation::Multiplication))));
    }
    if (ok && fromVersion < 8) {
        // SQLite cannot drop the old table's UNIQUE (name): the table is made
        // anew with the same ids. A child of the class may bear the name of a
        // child set up at home, or of one the class listed before.
        ok = exec(QStringLiteral("CREATE TABLE children_with_class (id INTEGER PRIMARY KEY, "
                                 "name TEXT NOT NULL, class_child TEXT UNIQUE, "
                                 "in_class INTEGER NOT NULL DEFAULT 0)"))
            && exec(
                QStringLiteral("INSERT INTO children_with_class (id, name) SELECT id, name FROM children"))
            && exec(QStringLiteral("DROP TABLE children"))
            && exec(QStringLiteral("ALTER TABLE children_with_class RENAME TO children"))
            && exec(QStringLiteral(
                "CREATE UNIQUE INDEX home_children_by_name ON children (name) WHERE class_child IS NULL"));
    }
    if (ok && fromVersion < 9) {
        // Answers given before have no id; none of them belongs to a class.
        // A file claiming an older version may hold both already.
        ok = addColumnIfMissing(QStringLiteral("answers"), QStringLiteral("uuid"), QStringLiteral("TEXT"))
            && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS class_outbox (answer INTEGER PRIMARY KEY)"));
    }
    return ok && exec(QStringLiteral("UPDATE schema_version SET version = %1").arg(CurrentSchema));
}

bool PracticeRecord::moveAside()
{
    const QString stamp = QDate::currentDate().toString(Qt::ISODate);
    QString target = QStringLiteral("%1.%2.defekt").arg(path, stamp);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QStringLiteral("%1.%2-%3.defekt").arg(path, stamp).arg(n);
    if (!QFile::rename(path, target)) {
        errorText = QStringLiteral("cannot move %1 aside").arg(path);
        return false;
    }
    // The write-ahead log belongs to the damaged file and goes with it.
    for (const QString& suffix : { QStringLiteral("-wal"), QStringLiteral("-shm") }) {
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, target + suffix);
    }
    damagedCopy = target;
    return true;
}

namespace {
// The columns of a child, as readChild() takes them.
const QString ChildColumns = QStringLiteral(
    "id, name, (SELECT max(time) FROM answers WHERE child = children.id), class_child FROM children");

Child readChild(const QSqlQuery& query)
{
    const QVariant classId = query.value(3);
    return Child { query.value(0).toLongLong(), query.value(1).toString(), fromStored(query.value(2)),
        classId.isNull() ? QUuid() : QUuid::fromString(classId.toString()) };
}
}

QList<Child> PracticeRecord::children() const
{
    QList<Child> children;
    if (!opened)
        return children;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 WHERE %2 ORDER BY id")
                      .arg(ChildColumns,
                          classChildrenOnly ? QStringLiteral("class_child IS NOT NULL AND in_class = 1")
                                            : QStringLiteral("class_child IS NULL")));
    if (!exec(query))
        return children;
    while (query.next())
        children.append(readChild(query));
    readToTheEnd(query);
    if (classChildrenOnly) {
        // A class is read as a list of names, in the order a German reader
        // looks for them (umlauts beside their vowels, case aside).
        QCollator byName { QLocale(QLocale::German, QLocale::Germany) };
        byName.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(children.begin(), children.end(), [&](const Child& first, const Child& second) {
            return byName.compare(first.name, second.name) < 0;
        });
    }
    return children;
}

std::optional<Child> PracticeRecord::findChild(qint64 id) const
{
    if (!opened)
        return std::nullopt;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 WHERE id = ?").arg(ChildColumns));
    query.addBindValue(id);
    if (!exec(query) || !query.next()) {
        readToTheEnd(query);
        return std::nullopt;
    }
    return readChild(query);
}

void PracticeRecord::setChildrenFromClass(bool fromClass)
{
    if (fromClass != classChildrenOnly)
        chosenHere.reset();
    classChildrenOnly = fromClass;
}

bool PracticeRecord::mirrorClassChildren(const QList<Child>& listed)
{
    if (!opened || !exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    // Everyone leaves the class and those listed come back (or in), so no
    // reader sees the class half mirrored.
    bool mirrored = exec(QStringLiteral("UPDATE children SET in_class = 0 WHERE class_child IS NOT NULL"));
    QSqlQuery upsert(database());
    mirrored = mirrored
        && upsert.prepare(
            QStringLiteral("INSERT INTO children (name, class_child, in_class) VALUES (?, ?, 1) "
                           "ON CONFLICT (class_child) DO UPDATE SET name = excluded.name, "
                           "in_class = 1"));
    for (const Child& child : listed) {
        if (!mirrored)
            break;
        if (child.classId.isNull())
            continue;
        upsert.bindValue(0, child.name);
        upsert.bindValue(1, child.classId.toString(QUuid::WithoutBraces));
        mirrored = exec(upsert);
    }
    if (mirrored && exec(QStringLiteral("COMMIT")))
        return true;
    const QString failure = errorText;
    exec(QStringLiteral("ROLLBACK"));
    errorText = failure;
    return false;
}

std::optional<qint64> PracticeRecord::addChild(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!opened || trimmed.isEmpty())
        return std::nullopt;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT INTO children (name) VALUES (?)"));
    query.addBindValue(trimmed);
    if (!exec(query))
        return std::nullopt;
    return query.lastInsertId().toLongLong();
}

bool PracticeRecord::renameChild(qint64 id, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!opened || trimmed.isEmpty())
        return false;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE children SET name = ? WHERE id = ?"));
    query.addBindValue(trimmed);
    query.addBindValue(id);
    return exec(query) && query.numRowsAffected() == 1;
}

bool PracticeRecord::removeChild(qint64 id)
{
    if (!opened)
        return false;
    QSqlDatabase db = database();
    if (!db.transaction())
        return false;
    // Everything kept of the child goes with it, also what waited for the
    // class server.
    QSqlQuery waiting(db);
    waiting.prepare(
        QStringLiteral("DELETE FROM class_outbox WHERE answer IN (SELECT id FROM answers WHERE child = ?)"));
    waiting.addBindValue(id);
    bool removed = exec(waiting);
    for (const char* table :
        { "answers", "fact_totals", "fact_schedule", "sure_changes", "practice_days", "sure_rows" }) {
        QSqlQuery rows(db);
        rows.prepare(QStringLiteral("DELETE FROM %1 WHERE child = ?").arg(QLatin1String(table)));
        rows.addBindValue(id);
        removed = removed && exec(rows);
    }
    QSqlQuery child(db);
    child.prepare(QStringLiteral("DELETE FROM children WHERE id = ?"));
    child.addBindValue(id);
    // Nobody practises after the current child goes: its id may be given to
    // the next child set up, who must not inherit the choice.
    QSqlQuery current(db);
    current.prepare(QStringLiteral("DELETE FROM settings WHERE key = 'current_child' AND value = ?"));
    current.addBindValue(QString::number(id));
    if (removed && exec(child) && child.numRowsAffected() == 1 && exec(current) && db.commit()) {
        if (chosenHere == id)
            chosenHere.reset();
        return true;
    }
    db.rollback();
    return false;
}

bool PracticeRecord::setSetting(const QString& key, const QString& value)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(value);
    return exec(query);
}

std::optional<qint64> PracticeRecord::currentChild() const
{
    if (!opened)
        return std::nullopt;
    // With children from the class only the choice made here counts.
    if (classChildrenOnly && !chosenHere)
        return std::nullopt;
    const QString offered = classChildrenOnly ? QStringLiteral("class_child IS NOT NULL AND in_class = 1")
                                              : QStringLiteral("class_child IS NULL");
    QSqlQuery query(database());
    if (chosenHere) {
        query.prepare(QStringLiteral("SELECT id FROM children WHERE id = ? AND %1").arg(offered));
        query.addBindValue(*chosenHere);
    } else {
        query.prepare(QStringLiteral("SELECT children.id FROM settings JOIN children ON children.id = "
                                     "CAST(settings.value AS INTEGER) WHERE settings.key = 'current_child' "
                                     "AND %1")
                          .arg(offered));
    }
    if (!exec(query) || !query.next()) {
        readToTheEnd(query);
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

bool PracticeRecord::setCurrentChild(qint64 id)
{
    if (!opened)
        return false;
    const QList<Child> offered = children();
    if (std::none_of(offered.begin(), offered.end(), [id](const Child& child) { return child.id == id; }))
        return false;
    chosenHere = id;
    // The file keeps the choice at home; a class's child is asked for each time.
    return classChildrenOnly || setSetting(QStringLiteral("current_child"), QString::number(id));
}

std::optional<qint64> PracticeRecord::currentOrDefaultChild()
{
    if (const auto current = currentChild())
        return current;
    // Of a class nobody is taken unasked, and nobody is made up.
    if (classChildrenOnly)
        return std::nullopt;
    const QList<Child> all = children();
    // Of two or more children none is taken unasked.
    if (all.size() > 1)
        return std::nullopt;
    std::optional<qint64> id = all.isEmpty() ? addChild(defaultChildName()) : all.first().id;
    // Another program may have made the default child a moment ago.
    if (!id && children().size() == 1)
        id = children().first().id;
    if (id)
        setCurrentChild(*id);
    return id;
}

bool PracticeRecord::append(qint64 childId, const RecordedAnswer& answer)
{
    if (!opened || !insertAnswer)
        return false;
    // The answer and its fact's schedule in one transaction; taking the write
    // lock at once means a second program cannot change the schedule between
    // reading and writing it.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    if (appendInTransaction(childId, answer) && exec(QStringLiteral("COMMIT")))
        return true;
    const QString failure = errorText;
    exec(QStringLiteral("ROLLBACK"));
    errorText = failure;
    return false;
}

bool PracticeRecord::appendInTransaction(qint64 childId, const RecordedAnswer& answer)
{
    const QDateTime time = answer.time.isValid() ? answer.time : QDateTime::currentDateTime();
    QSqlQuery& query = *insertAnswer;
    query.bindValue(0, childId);
    query.bindValue(1, toStored(time));
    query.bindValue(2, storedValue(answer.fact.operation));
    query.bindValue(3, answer.fact.row);
    query.bindValue(4, answer.fact.number);
    query.bindValue(5, storedValue(answer.result));
    query.bindValue(6, answer.milliseconds);
    // An answer handed in without an id gets one here, so every answer a
    // class could need has one.
    const QUuid id = answer.id.isNull() ? QUuid::createUuid() : answer.id;
    query.bindValue(7, id.toString(QUuid::WithoutBraces));
    if (!exec(query))
        return false;
    const QVariant entry = query.lastInsertId();
    queueForClass->bindValue(0, entry);
    queueForClass->bindValue(1, childId);
    if (!exec(*queueForClass))
        return false;

    QSqlQuery& read = *readSchedule;
    read.bindValue(0, childId);
    read.bindValue(1, storedValue(answer.fact.operation));
    read.bindValue(2, answer.fact.row);
    read.bindValue(3, answer.fact.number);
    if (!exec(read))
        return false;
    const FactSchedule before = read.next() ? scheduleFromStored(read, 0) : FactSchedule();
    read.finish();
    FactSchedule after = before;
    after.add(FactAnswer { answer.result, answer.milliseconds, time.toTimeZone(zone).date() });
    return writeSchedule(childId, answer.fact, before, after);
}

bool PracticeRecord::readToTheEnd(const QSqlQuery& query) const
{
    if (!query.lastError().isValid())
        return true;
    noteFailure(query.lastError());
    return false;
}

bool PracticeRecord::readAnswers(
    QSqlQuery& query, const std::function<bool(const RecordedAnswer&)>& take) const
{
    if (!exec(query))
        return false;
    while (query.next()) {
        const RecordedAnswer answer = answerFromStored(query, 0);
        if (!take(answer))
            return true;
    }
    return readToTheEnd(query);
}

QList<RecordedAnswer> PracticeRecord::listAnswers(QSqlQuery& query) const
{
    QList<RecordedAnswer> answers;
    readAnswers(query, [&answers](const RecordedAnswer& answer) {
        answers.append(answer);
        return true;
    });
    return answers;
}

int PracticeRecord::answerCount(qint64 childId) const
{
    if (!opened)
        return 0;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT count(*) FROM answers WHERE child = ?"));
    query.addBindValue(childId);
    if (!exec(query) || !query.next()) {
        readToTheEnd(query);
        return 0;
    }
    return query.value(0).toInt();
}

bool PracticeRecord::forEachAnswer(
    qint64 childId, const std::function<bool(const RecordedAnswer&)>& take) const
{
    if (!opened) {
        errorText = QStringLiteral("the record is not open");
        return false;
    }
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT kind, row, number, result, ms, time FROM answers WHERE child = ? ORDER BY id"));
    query.addBindValue(childId);
    return readAnswers(query, take);
}

QList<RecordedAnswer> PracticeRecord::answers(qint64 childId) const
{
    QList<RecordedAnswer> answers;
    forEachAnswer(childId, [&answers](const RecordedAnswer& answer) {
        answers.append(answer);
        return true;
    });
    return answers;
}

bool PracticeRecord::visitAnswers(std::optional<qint64> childId,
    const std::function<bool(qint64 childId, const RecordedAnswer& answer)>& visit) const
{
    if (!opened)
        return true;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (childId) {
        query.prepare(QStringLiteral("SELECT child, kind, row, number, result, ms, time FROM answers "
                                     "WHERE child = ? ORDER BY time, id"));
        query.addBindValue(*childId);
    } else {
        query.prepare(QStringLiteral(
            "SELECT child, kind, row, number, result, ms, time FROM answers ORDER BY time, child, id"));
    }
    if (!exec(query))
        return false;
    while (query.next()) {
        const RecordedAnswer answer = answerFromStored(query, 1);
        if (!visit(query.value(0).toLongLong(), answer))
            return true;
    }
    return readToTheEnd(query);
}

QList<RecordedAnswer> PracticeRecord::history(qint64 childId, const Fact& fact) const
{
    if (!opened)
        return {};
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT kind, row, number, result, ms, time FROM answers "
                                 "WHERE child = ? AND kind = ? AND row = ? AND number = ? ORDER BY id"));
    query.addBindValue(childId);
    query.addBindValue(storedValue(fact.operation));
    query.addBindValue(fact.row);
    query.addBindValue(fact.number);
    return listAnswers(query);
}

QList<FactSummary> PracticeRecord::factSummaries(qint64 childId, const QDate& today) const
{
    QList<FactSummary> summaries;
    if (!opened)
        return summaries;
    // One row per fact: its totals and its schedule.
    QSqlQuery totals(database());
    totals.setForwardOnly(true);
    totals.prepare(
        QStringLiteral("SELECT t.kind, t.row, t.number, t.answers, t.right_first, t.last_time, t.last_miss, "
                       "CAST(t.sum_ms AS REAL) / t.answers, s.streak, s.last_day, s.due_day, s.missed "
                       "FROM fact_totals AS t LEFT JOIN fact_schedule AS s "
                       "ON s.child = t.child AND s.kind = t.kind AND s.row = t.row AND s.number = t.number "
                       "WHERE t.child = ? ORDER BY t.kind, t.row, t.number"));
    totals.addBindValue(childId);
    if (!exec(totals))
        return summaries;
    while (totals.next()) {
        FactSummary summary;
        summary.fact = factFromStored(totals, 0);
        summary.answerCount = totals.value(3).toInt();
        summary.rightFirstTryCount = totals.value(4).toInt();
        summary.lastAnswer = fromStored(totals.value(5));
        summary.lastMiss = fromStored(totals.value(6));
        summary.meanMilliseconds = totals.value(7).toDouble();
        const FactMastery mastery = factMasteryOf(scheduleFromStored(totals, 8), today);
        summary.state = mastery.state;
        summary.due = mastery.due;
        summaries.append(summary);
    }
    if (!readToTheEnd(totals))
        return {};
    return summaries;
}

bool PracticeRecord::markRowSure(qint64 childId, Operation kind, int row)
{
    if (!opened)
        return false;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO sure_rows (child, kind, row) VALUES (?, ?, ?)"));
    query.addBindValue(childId);
    query.addBindValue(storedValue(kind));
    query.addBindValue(row);
    return exec(query) && query.numRowsAffected() == 1;
}

QList<int> PracticeRecord::sureFactsBefore(qint64 childId, const QList<QDate>& days) const
{
    QList<int> counts(days.size(), 0);
    if (!opened || days.isEmpty())
        return counts;
    // The facts sure now are every change summed up; a day's count is that
    // less the changes from that day on. So only the changes since the first
    // day asked for are read, however long the record is.
    QSqlQuery sure(database());
    sure.prepare(QStringLiteral("SELECT count(*) FROM fact_schedule WHERE child = ? AND streak >= ?"));
    sure.addBindValue(childId);
    sure.addBindValue(SureOccasions);
    if (!exec(sure) || !sure.next())
        return counts;
    const int sureNow = sure.value(0).toInt();
    if (!readToTheEnd(sure))
        return counts;
    const QDate first = *std::min_element(days.cbegin(), days.cend());
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT day, sum(change) FROM sure_changes WHERE child = ? AND day >= ? "
                                 "GROUP BY day ORDER BY day"));
    query.addBindValue(childId);
    query.addBindValue(dayToStored(first));
    if (!exec(query))
        return counts;
    QList<std::pair<QDate, int>> changes;
    while (query.next())
        changes.append({ dayFromStored(query.value(0)), query.value(1).toInt() });
    if (!readToTheEnd(query))
        return counts;
    for (qsizetype i = 0; i < days.size(); ++i) {
        counts[i] = sureNow;
        for (const auto& [day, change] : changes)
            if (!(day < days[i]))
                counts[i] -= change;
    }
    return counts;
}

QList<PracticeDay> PracticeRecord::practiceDays(qint64 childId, const QDate& from) const
{
    QList<PracticeDay> days;
    if (!opened)
        return days;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT day, answers, sum_ms, last_time FROM practice_days WHERE child = ? "
                                 "AND day >= ? ORDER BY day"));
    query.addBindValue(childId);
    query.addBindValue(from.isValid() ? from.toString(Qt::ISODate) : QStringLiteral("0000"));
    if (!exec(query))
        return days;
    while (query.next())
        days.append(PracticeDay { QDate::fromString(query.value(0).toString(), Qt::ISODate),
            query.value(1).toInt(), query.value(2).toLongLong(), fromStored(query.value(3)) });
    return days;
}

QDate PracticeRecord::firstPracticeDay(qint64 childId) const
{
    if (!opened)
        return {};
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT min(day) FROM practice_days WHERE child = ?"));
    query.addBindValue(childId);
    if (!exec(query) || !query.next())
        return {};
    return QDate::fromString(query.value(0).toString(), Qt::ISODate);
}

QList<WaitingClassAnswer> PracticeRecord::waitingClassAnswers(int limit) const
{
    QList<WaitingClassAnswer> waiting;
    if (!opened || limit <= 0)
        return waiting;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT a.id, c.class_child, a.uuid, a.kind, a.row, a.number, a.result, a.ms, "
                       "a.time FROM class_outbox AS o JOIN answers AS a ON a.id = o.answer "
                       "JOIN children AS c ON c.id = a.child ORDER BY o.answer LIMIT ?"));
    query.addBindValue(limit);
    if (!exec(query))
        return waiting;
    while (query.next()) {
        WaitingClassAnswer next;
        next.entry = query.value(0).toLongLong();
        next.classChild = QUuid::fromString(query.value(1).toString());
        next.answer = answerFromStored(query, 3);
        next.answer.id = QUuid::fromString(query.value(2).toString());
        waiting.append(next);
    }
    if (!readToTheEnd(query))
        return {};
    return waiting;
}

std::optional<int> PracticeRecord::waitingClassAnswerCount() const
{
    if (!opened)
        return std::nullopt;
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM class_outbox")) || !query.next()) {
        noteFailure(query.lastError());
        return std::nullopt;
    }
    return query.value(0).toInt();
}

bool PracticeRecord::removeSentClassAnswers(const QList<qint64>& entries)
{
    if (!opened)
        return false;
    if (entries.isEmpty())
        return true;
    QSqlDatabase db = database();
    if (!db.transaction()) {
        noteFailure(db.lastError());
        return false;
    }
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM class_outbox WHERE answer = ?"));
    for (const qint64 entry : entries) {
        remove.bindValue(0, entry);
        if (!exec(remove)) {
            db.rollback();
            return false;
        }
    }
    if (db.commit())
        return true;
    noteFailure(db.lastError());
    db.rollback();
    return false;
}
