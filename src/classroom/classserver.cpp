// SPDX-License-Identifier: GPL-3.0-or-later
#include "classserver.h"

#include <QFile>
#include <QRegularExpression>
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

enum class ClassCheck { LoginsClass, None };

ClassConnection connect(
    const QString& connectionName, const QString& options, const QString& password, ClassCheck check)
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
    if (!query.exec(StatementTimeout))
        return failure(classifyFailure(query.lastError()), query.lastError().databaseText());
    if (check == ClassCheck::None)
        return { ClassServerStatus::Ready, {}, connectionName, {} };
    if (!query.exec(u"SELECT zumo.current_class()"_s) || !query.next())
        return failure(classifyFailure(query.lastError()), query.lastError().databaseText());
    const QUuid classId = query.value(0).toUuid();
    if (classId.isNull())
        return failure(
            ClassServerStatus::Refused, u"Diese Anmeldung gehört auf dem Klassenserver zu keiner Klasse."_s);
    return { ClassServerStatus::Ready, {}, connectionName, classId };
}

ClassConnection open(const ClassServerConfig& config, const QString& connectionName, const QString& login,
    const QString& password, ClassCheck check)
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
    ClassConnection connection = connect(connectionName, connectionString(parameters), password, check);
    connection.name = connectionName;
    if (!connection.isReady())
        closeClassDatabase(connectionName);
    return connection;
}
} // namespace

QStringList sqlStatements(const QString& script)
{
    QStringList statements;
    QString current;
    const auto finish = [&] {
        if (!current.trimmed().isEmpty())
            statements.append(current.trimmed());
        current.clear();
    };
    const qsizetype n = script.size();
    qsizetype i = 0;
    // Copies up to and including the next `end` from position i.
    const auto copyThrough = [&](QStringView end) {
        const qsizetype found = script.indexOf(end, i);
        const qsizetype stop = found < 0 ? n : found + end.size();
        current += QStringView(script).mid(i, stop - i);
        i = stop;
    };
    static const QRegularExpression DollarTag(u"\\$[A-Za-z_]*\\$"_s);
    while (i < n) {
        const QChar c = script[i];
        if (c == u';') {
            finish();
            ++i;
        } else if (c == u'\'' || c == u'"') {
            // '' and "" inside stay inside: the copy ends at the first quote,
            // and the next begins again at the doubled one.
            current += c;
            ++i;
            copyThrough(QString(c));
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            copyThrough(u"\n");
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            copyThrough(u"*/");
        } else if (const QRegularExpressionMatch tag = c == u'$'
                       ? DollarTag.match(script, i, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption)
                       : QRegularExpressionMatch();
                   tag.hasMatch()) {
            current += tag.captured();
            i += tag.capturedLength();
            copyThrough(tag.captured());
        } else {
            current += c;
            ++i;
        }
    }
    finish();
    return statements;
}

QString classPasswordNotUsedText()
{
    return u"In zumo.ini steht ein Passwort für den Klassenserver. Zumo verwendet es nicht; "
           "tragen Sie es in die Datei .pgpass ein."_s;
}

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
    return open(config, connectionName, login, password, ClassCheck::LoginsClass);
}

ClassConnection openClassServer(const ClassServerConfig& config, const QString& connectionName,
    const QString& login, const QString& password)
{
    return open(config, connectionName, login, password, ClassCheck::None);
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
