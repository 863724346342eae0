// SPDX-License-Identifier: GPL-3.0-or-later
#include "teachersession.h"

#include "progress/childname.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// Reads a class and edits its list of children, with a fresh database connection for each call. A
// CallConnection opens under a unique name and closes when the call returns, so calls on several
// threads share nothing but the name counter. read() passes its connection to readClass, which
// gathers name, children and answers into a ClassRecord; the three edits go through change().
// Failures come back as a status and a message in the result.
QAtomicInt connectionCount;

// Qt finds connections by name, so two calls at once must not use the same one. The atomic counter
// gives each call its own number, and relaxed order is enough because nothing else hangs on it.
QString uniqueConnectionName()
{
    return QStringLiteral("zumo-class-teacher-%1").arg(connectionCount.fetchAndAddRelaxed(1));
}

// The connection opened for one call, closed when the call ends.
class CallConnection {
public:
    CallConnection(const ClassServerConfig& config, const QString& login, const QString& password)
        : opened(openClassDatabase(config, uniqueConnectionName(), login, password))
    {
    }
    ~CallConnection()
    {
        // A connection that did not become ready is not closed here.
        if (opened.isReady())
            closeClassDatabase(opened.name);
    }
    // A copy would close the same named connection a second time, while the other might still be
    // using it.
    CallConnection(const CallConnection&) = delete;
    CallConnection& operator=(const CallConnection&) = delete;

    ClassConnection opened;
};

// Serves both ClassReading and ClassChange, since each has a status and a message.
template <class Result> Result failed(const QSqlError& error)
{
    Result result;
    result.status = classifyFailure(error);
    // A failed query must not look like success, so a Ready from the classifier is turned into
    // Refused.
    if (result.status == ClassServerStatus::Ready)
        result.status = ClassServerStatus::Refused;
    result.message = error.text();
    return result;
}

// An answer the record could hold: a known operation and outcome, a row the
// program poses (1 … 1000) and a number of that row. Anything else a client
// sent is left out rather than shown.
bool isPlausible(int operation, int row, int number, int result)
{
    if (operation != 0 && operation != 1)
        return false;
    // The cast relies on the check above having limited the operation to 0 or 1. The upper bound
    // for the number depends on the operation, so it is asked for rather than fixed.
    return row >= 1 && row <= 1000 && number >= 1 && number <= numbersInRow(static_cast<Operation>(operation))
        && result >= 0 && result <= 2;
}
}

ClassReading readClass(const QSqlDatabase& database, const QDate& today)
{
    QSqlQuery name(database);
    if (!name.exec(QStringLiteral("SELECT name FROM zumo.classes WHERE id = zumo.current_class()")))
        return failed<ClassReading>(name.lastError());
    // A login without a class is no SQL error: the query succeeds with no row, so the message is
    // made here.
    if (!name.next()) {
        ClassReading none;
        none.status = ClassServerStatus::Refused;
        none.message = QStringLiteral("Zu dieser Anmeldung gehört keine Klasse.");
        return none;
    }
    const QString className = name.value(0).toString();

    QSqlQuery childRows(database);
    // The rows are read once from first to last, so the query need not keep earlier ones for going
    // back.
    childRows.setForwardOnly(true);
    if (!childRows.exec(QStringLiteral("SELECT id::text, name FROM zumo.children ORDER BY name_key, id")))
        return failed<ClassReading>(childRows.lastError());
    QList<ClassChild> children;
    while (childRows.next())
        children.append(
            ClassChild { QUuid::fromString(childRows.value(0).toString()), childRows.value(1).toString() });
    // next() returns false at the end and also on an error. Without this check a list cut short
    // would pass for the whole class.
    if (childRows.lastError().isValid())
        return failed<ClassReading>(childRows.lastError());

    QSqlQuery answerRows(database);
    answerRows.setForwardOnly(true);
    // The id as text and the time as whole milliseconds since 1970 can be read without parsing a
    // database date. Ordering by id after the time gives answers with equal times a fixed order.
    if (!answerRows.exec(QStringLiteral(
            "SELECT child_id::text, operation, row_number, number, result, milliseconds, "
            "(extract(epoch FROM answered_at) * 1000)::bigint FROM zumo.answers ORDER BY answered_at, id")))
        return failed<ClassReading>(answerRows.lastError());
    QList<ClassAnswer> answers;
    while (answerRows.next()) {
        const int operation = answerRows.value(1).toInt();
        const int row = answerRows.value(2).toInt();
        const int number = answerRows.value(3).toInt();
        const int result = answerRows.value(4).toInt();
        if (!isPlausible(operation, row, number, result))
            continue;
        // A negative duration does not drop the answer; it is raised to 0, so -5 is kept as 0
        // milliseconds.
        answers.append(ClassAnswer { QUuid::fromString(answerRows.value(0).toString()),
            RecordedAnswer { Fact { static_cast<Operation>(operation), row, number },
                static_cast<Outcome>(result), std::max(0, answerRows.value(5).toInt()),
                QDateTime::fromMSecsSinceEpoch(answerRows.value(6).toLongLong(), Qt::UTC) } });
    }
    if (answerRows.lastError().isValid())
        return failed<ClassReading>(answerRows.lastError());

    ClassReading reading;
    reading.status = ClassServerStatus::Ready;
    reading.record = ClassRecord(children, answers, today);
    reading.record.setName(className);
    return reading;
}

TeacherSession::TeacherSession(ClassServerConfig config, QString login, QString password)
    : config(std::move(config))
    , login(std::move(login))
    , password(std::move(password))
{
}

ClassReading TeacherSession::read(const QDate& today) const
{
    const CallConnection connection(config, login, password);
    if (!connection.opened.isReady())
        return ClassReading { connection.opened.status, connection.opened.message, {} };
    // The connection is a local of this method, so it stays open until readClass has built its
    // result and closes afterwards.
    return readClass(connection.opened.database(), today);
}

ClassChange TeacherSession::change(const QString& statement, const QVariantList& values) const
{
    const CallConnection connection(config, login, password);
    if (!connection.opened.isReady())
        return ClassChange { connection.opened.status, connection.opened.message };
    // Declared after the connection and therefore destroyed before it, so no query is left when
    // the connection closes.
    QSqlQuery query(connection.opened.database());
    query.prepare(statement);
    // Values fill the question marks in list order. Bound this way, a name with an apostrophe
    // needs no quoting.
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return failed<ClassChange>(query.lastError());
    // Each statement is meant to touch exactly one row. An UPDATE or DELETE whose id matches no
    // child succeeds with 0 rows, for example after the child was removed elsewhere, and is
    // reported as a refusal.
    if (query.numRowsAffected() != 1)
        return ClassChange { ClassServerStatus::Refused,
            QStringLiteral("Das Kind ist nicht (mehr) in der Klasse.") };
    return ClassChange { ClassServerStatus::Ready, {} };
}

ClassChange TeacherSession::addChild(const QString& name) const
{
    // The key is made from the tidied name, not the typed one, so the stored name and key belong
    // together. Renaming does the same.
    const QString kept = ChildName::tidied(name);
    return change(QStringLiteral("INSERT INTO zumo.children (name, name_key) VALUES (?, ?)"),
        { kept, ChildName::key(kept) });
}

ClassChange TeacherSession::renameChild(const QUuid& child, const QString& name) const
{
    const QString kept = ChildName::tidied(name);
    // The id is sent as text without braces and cast to uuid by the server. The order of the
    // values follows the question marks, so the id comes last.
    return change(QStringLiteral("UPDATE zumo.children SET name = ?, name_key = ? WHERE id = ?::uuid"),
        { kept, ChildName::key(kept), child.toString(QUuid::WithoutBraces) });
}

ClassChange TeacherSession::removeChild(const QUuid& child) const
{
    return change(QStringLiteral("DELETE FROM zumo.children WHERE id = ?::uuid"),
        { child.toString(QUuid::WithoutBraces) });
}
