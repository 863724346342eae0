// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PostgreSQL server of the test's own: a fresh cluster in a temporary
// folder, started on a free port on 127.0.0.1 only (no Unix socket), with
// password (SCRAM) authentication. When the test runs as root the server
// runs as "nobody", since PostgreSQL refuses to run as root.
//
// A test starts one with START_TEST_POSTGRES_SERVER(server): skipped with the
// reason where PostgreSQL is not installed, failed where it does not start.
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

#define START_TEST_POSTGRES_SERVER(server)                                                                   \
    TestPostgresServer server;                                                                               \
    if (!(server).skipReason().isEmpty())                                                                    \
        GTEST_SKIP() << (server).skipReason().toStdString();                                                 \
    ASSERT_TRUE((server).isRunning()) << (server).failure().toStdString()

class TestPostgresServer {
public:
    // Tests need no commit on the disk; a benchmark of a real server does.
    enum class Durability { Unsynced, SyncedToDisk };

    // Makes the cluster and starts the server.
    explicit TestPostgresServer(Durability durability = Durability::Unsynced);
    ~TestPostgresServer();
    TestPostgresServer(const TestPostgresServer&) = delete;
    TestPostgresServer& operator=(const TestPostgresServer&) = delete;

    // Why there is no server here (its programs are not installed); empty otherwise.
    QString skipReason() const { return missing; }
    bool isRunning() const { return running; }
    // What went wrong making or starting the server.
    QString failure() const { return lastFailure; }

    int port() const { return serverPort; }
    // host, port and database, without a user.
    QString connectionString() const;
    // The superuser's connection string, password included (for psql in tests).
    QString superuserConnectionString() const;

    // Runs the class schema and makes a class with its PC and teacher logins.
    [[nodiscard]] bool setUpClass(const QString& className, const QString& pcLogin, const QString& pcPassword,
        const QString& teacherLogin, const QString& teacherPassword);
    // Runs the class schema once more.
    [[nodiscard]] bool runSchema();
    // A .pgpass file (mode 0600) with every login made so far, superuser too.
    [[nodiscard]] bool writePassFile(const QString& path) const;

    // Stops and starts the server with the same data and port.
    [[nodiscard]] bool stop();
    [[nodiscard]] bool start();

    // Runs the statements of sql as the superuser (connected on first use,
    // again after start()); the query of the last, or of the first that failed.
    QSqlQuery superuserQuery(const QString& sql);

private:
    bool run(const QString& program, const QStringList& arguments);
    void closeSuperuser();

    QTemporaryDir folder;
    QString binDir;
    QString missing;
    QString lastFailure;
    bool running = false;
    Durability durability;
    int serverPort = 0;
    QString superuserName;
    QString connection; // the superuser's connection name
    std::map<QString, QString> passwords; // login → password
};
