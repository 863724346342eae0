// SPDX-License-Identifier: GPL-3.0-or-later
#include "classserver.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {
// libpq's options for a school network: give up a connection attempt after
// five seconds, and notice a cut connection (keepalives, unacknowledged data)
// within about fifteen.
const ConnectionParameters NetworkParameters = {
    { u"connect_timeout"_s, u"5"_s },
    { u"keepalives"_s, u"1"_s },
    { u"keepalives_idle"_s, u"5"_s },
    { u"keepalives_interval"_s, u"2"_s },
    { u"keepalives_count"_s, u"3"_s },
    { u"tcp_user_timeout"_s, u"15000"_s },
    { u"application_name"_s, u"zumo"_s },
};
// The server ends any statement of ours that runs longer.
constexpr auto StatementTimeout = "SET statement_timeout = 15000"_L1;

// A server that is starting, stopping or full answers with FATAL too, but
// will take the connection later.
bool isPassingRefusal(const QString& text)
{
    static const QLatin1StringView PassingTexts[] = { "starting up"_L1, "shutting down"_L1, "too many"_L1,
        "recovery"_L1, "not yet accepting"_L1, "remaining connection slots"_L1 };
    return std::any_of(std::begin(PassingTexts), std::end(PassingTexts),
        [&](QLatin1StringView p) { return text.contains(p, Qt::CaseInsensitive); });
}

// A connection attempt fails without SQLSTATE; the server's own refusal
// comes as a FATAL message (wrong password, no such role or database, no
// entry in pg_hba.conf), and libpq says so itself when it has no password
// to send. Everything else is the network.
ClassServerStatus classifyConnectFailure(const QString& text)
{
    if (text.contains("fe_sendauth"_L1) || text.contains("password"_L1, Qt::CaseInsensitive))
        return ClassServerStatus::Refused;
    if (text.contains("FATAL:"_L1) && !isPassingRefusal(text))
        return ClassServerStatus::Refused;
    return ClassServerStatus::Unreachable;
}

ClassConnection failure(ClassServerStatus status, const QString& message)
{
    return { status, message.trimmed(), {}, {} };
}

ClassConnection connectAndCheck(
    const QString& connectionName, const QString& options, const QString& password)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, connectionName);
    if (!db.isValid())
        return failure(ClassServerStatus::Refused, db.lastError().text());
    db.setConnectOptions(options);
    db.setPassword(password);
    if (!db.open()) {
        const QString text = db.lastError().databaseText();
        return failure(classifyConnectFailure(text), text);
    }
    QSqlQuery query(db);
    if (!query.exec(StatementTimeout) || !query.exec(u"SELECT zumo.current_class()"_s) || !query.next())
        return failure(classifyFailure(query.lastError()), query.lastError().databaseText());
    const QUuid classId = query.value(0).toUuid();
    if (classId.isNull())
        return failure(
            ClassServerStatus::Refused, u"Diese Anmeldung gehört auf dem Klassenserver zu keiner Klasse."_s);
    return { ClassServerStatus::Ready, {}, connectionName, classId };
}
} // namespace

QString classServerSchema()
{
    QFile file(u":/class/zumo-class.sql"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

ClassConnection openClassDatabase(const ClassServerConfig& config, const QString& connectionName,
    const QString& login, const QString& password)
{
    ConnectionParameters parameters
        = parseConnectionString(config.connection).value_or(ConnectionParameters {});
    // The driver writes its own user and password before the options, and
    // libpq takes the last of a keyword, so a given login replaces the
    // configured one here.
    parameters.removeIf([&](const ConnectionParameter& p) {
        return p.first == "password"_L1 || (!login.isEmpty() && p.first == "user"_L1);
    });
    parameters.append(NetworkParameters);
    if (!login.isEmpty())
        parameters.append({ u"user"_s, login });

    ClassConnection connection = connectAndCheck(connectionName, connectionString(parameters), password);
    connection.name = connectionName;
    if (!connection.isReady())
        closeClassDatabase(connectionName);
    return connection;
}

void closeClassDatabase(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

ClassServerStatus classifyFailure(const QSqlError& error)
{
    if (error.type() == QSqlError::NoError)
        return ClassServerStatus::Ready;
    const QString state = error.nativeErrorCode();
    // No SQLSTATE: libpq lost the connection before the server answered.
    if (state.size() != 5)
        return ClassServerStatus::Unreachable;
    static const QLatin1StringView PassingClasses[] = { "08"_L1, "40"_L1, "53"_L1, "57"_L1 };
    if (std::any_of(std::begin(PassingClasses), std::end(PassingClasses),
            [&](QLatin1StringView c) { return state.startsWith(c); }))
        return ClassServerStatus::Unreachable;
    return ClassServerStatus::Refused;
}
