// SPDX-License-Identifier: GPL-3.0-or-later
#include "classsetup.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace {
// Applies the class server's schema over one named connection and turns the outcome into a German
// report. setUpClassServer opens the connection, lets setUpOn do the work and closes it by the
// same name. setUpOn first asks whether the schema is there, then runs the statements between
// transaction and commit, and uses the earlier answer to choose between its two success reports.
const QString ConnectionName = u"zumo-class-setup"_s;
const QString NotSetUp = u"Der Klassenserver kann nicht eingerichtet werden: "_s;

// The query and this handle end with the call, so neither is still in use when the caller closes
// the connection by name.
ClassServerSetup setUpOn(QSqlDatabase db)
{
    const auto failed = [](const QSqlError& error) {
        return ClassServerSetup { classifyFailure(error), NotSetUp + error.databaseText().trimmed() };
    };
    const QStringList schema = sqlStatements(classServerSchema());
    QSqlQuery query(db);
    // The server's notes on what is there already are no news to the administrator.
    if (!query.exec(u"SET client_min_messages = warning"_s))
        return failed(query.lastError());
    // Asked before the schema runs, because afterwards the table would be there in either case.
    // to_regclass gives NULL for an unknown table instead of an error, so a fresh server answers
    // false.
    if (!query.exec(u"SELECT to_regclass('zumo.classes') IS NOT NULL"_s) || !query.next())
        return failed(query.lastError());
    const bool wasSetUp = query.value(0).toBool();
    if (!db.transaction())
        return failed(db.lastError());
    for (const QString& statement : schema) {
        if (!query.exec(statement)) {
            // The report is built before the rollback, so it carries the error of the statement
            // that failed.
            const ClassServerSetup result = failed(query.lastError());
            db.rollback();
            return result;
        }
    }
    if (!db.commit())
        return failed(db.lastError());
    if (!wasSetUp)
        return { ClassServerStatus::Ready,
            u"Der Klassenserver ist eingerichtet: das Schema zumo mit den Rollen zumo_pc und zumo_teacher.\n"
            "Legen Sie nun je Klasse eine Anmeldung für die PCs und eine für die Lehrkraft an und rufen Sie "
            "zumo.add_class auf (siehe Handbuch, Abschnitt für die IT)."_s };
    if (!query.exec(u"SELECT count(*) FROM zumo.classes"_s) || !query.next())
        return failed(query.lastError());
    return { ClassServerStatus::Ready,
        u"Der Klassenserver war schon eingerichtet; Schema und Rechte sind erneuert, "
        "die Klassen (%1) und ihre Daten sind geblieben."_s.arg(query.value(0).toLongLong()) };
}
} // namespace

ClassServerSetup setUpClassServer(const ClassServerConfig& config, const QString& password)
{
    const ClassConnection connection = openClassServer(config, ConnectionName, {}, password);
    if (!connection.isReady())
        return { connection.status, NotSetUp + connection.message };
    ClassServerSetup setup = setUpOn(connection.database());
    closeClassDatabase(ConnectionName);
    return setup;
}
