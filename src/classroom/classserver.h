// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Connections to the class server, a PostgreSQL database that keeps the
// answers of every computer of a class (Qt's QPSQL driver over libpq).
//
// A connection belongs to the thread that opens it. Passwords come from
// ~/.pgpass or PGPASSFILE, which libpq reads, or are handed in by the caller
// (the teacher types hers); neither they nor the connection string are
// logged or shown. libpq's own error texts hold no password and may be shown.
#include "settings/classserverconfig.h"

#include <QSqlDatabase>
#include <QString>
#include <QUuid>

class QSqlError;

// How a connection or a statement on the class server went.
enum class ClassServerStatus {
    Ready,
    // The network, a stopped server or a timeout: try again later, tell nobody.
    Unreachable,
    // A wrong password, an unknown login, no rights, no class for the login,
    // a server not set up: it stays so until someone changes it, so tell once.
    Refused,
};

struct ClassConnection {
    ClassServerStatus status = ClassServerStatus::Unreachable;
    // libpq's text, or ours, when the status is not Ready.
    QString message;
    // The QSqlDatabase connection name; close it with closeClassDatabase().
    QString name;
    // The class of the login (zumo.current_class()); null unless Ready.
    QUuid classId;

    bool isReady() const { return status == ClassServerStatus::Ready; }
    QSqlDatabase database() const { return QSqlDatabase::database(name, false); }
};

// Told once when the configured connection names a password, which is not used.
QString classPasswordNotUsedText();

// The schema and rights an administrator sets up the server with (the SQL
// file zumo-class.sql, compiled in).
QString classServerSchema();

// The statements of an SQL script, each without its ';'. Qt's driver runs
// only the first statement of a text it is given and does not tell when a
// later one fails, so scripts are run one statement at a time. A ';' inside
// quotes, a quoted name, a $tag$ body or a comment does not end a statement.
QStringList sqlStatements(const QString& script);

// Opens the connection under connectionName on the calling thread; login and
// password, when given, stand for the user of the configured connection. A
// failed connection is closed and removed again.
ClassConnection openClassDatabase(const ClassServerConfig& config, const QString& connectionName,
    const QString& login = {}, const QString& password = {});
// The same without asking for the login's class: for the administrator, who
// sets the server up and belongs to no class.
ClassConnection openClassServer(const ClassServerConfig& config, const QString& connectionName,
    const QString& login = {}, const QString& password = {});
// Closes and removes the connection; no QSqlDatabase or QSqlQuery of it may
// be alive any more.
void closeClassDatabase(const QString& connectionName);

// The same split for a statement that failed: SQLSTATE classes 08 (the
// connection), 40 (a transaction rolled back by the server), 53 (the server
// out of resources), 57 (the server shutting down) and a lost connection are
// Unreachable; every other answer of the server is Refused; no error is Ready.
ClassServerStatus classifyFailure(const QSqlError& error);
