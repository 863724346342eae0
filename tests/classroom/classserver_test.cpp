// SPDX-License-Identifier: GPL-3.0-or-later
// Connections to a real class server: the schema, the logins, and how
// failures are told apart.
#include "classroom/classserver.h"

#include "postgresserver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {
#define START_SERVER(server)                                                                                 \
    TestPostgresServer server;                                                                               \
    if (!server.skipReason().isEmpty())                                                                      \
        GTEST_SKIP() << server.skipReason().toStdString();                                                   \
    ASSERT_TRUE(server.isRunning()) << server.failure().toStdString()

QStringList column(QSqlQuery query)
{
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

TEST(ClassServerTest, SchemaRunsAgainWithoutHarmAndThePcReadsItsChildrenThroughItsPassFile)
{
    START_SERVER(server);
    ASSERT_TRUE(server.setUpClass(u"3b"_s, u"pc_3b"_s, u"pc secret"_s, u"lehrer_3b"_s, u"teacher's"_s))
        << server.failure().toStdString();
    const QString classId
        = column(server.superuserQuery(u"SELECT id FROM zumo.classes WHERE name = '3b'"_s)).value(0);
    ASSERT_FALSE(classId.isEmpty());
    ASSERT_EQ(server
                  .superuserQuery(uR"(INSERT INTO zumo.children (class_id, name, name_key)
        VALUES ('%1', 'Lena', 'lena'), ('%1', 'Ömer', 'ömer'))"_s.arg(classId))
                  .lastError()
                  .type(),
        QSqlError::NoError);
    // Again on the set-up database: children and logins stay.
    ASSERT_TRUE(server.runSchema()) << server.failure().toStdString();

    QTemporaryDir home;
    const QString passFile = home.filePath(u"pgpass"_s);
    ASSERT_TRUE(server.writePassFile(passFile));
    qputenv("PGPASSFILE", passFile.toLocal8Bit());
    const ClassConnection pc
        = openClassDatabase({ server.connectionString() + u" user=pc_3b"_s, {}, false }, u"pc"_s);
    qunsetenv("PGPASSFILE");
    ASSERT_TRUE(pc.isReady()) << pc.message.toStdString();
    EXPECT_EQ(pc.classId.toString(QUuid::WithoutBraces), classId);
    EXPECT_EQ(column(QSqlQuery(u"SELECT name FROM zumo.children ORDER BY name_key"_s, pc.database())),
        QStringList({ u"Lena"_s, u"Ömer"_s }));
    closeClassDatabase(pc.name);
    EXPECT_FALSE(QSqlDatabase::contains(u"pc"_s));
}

TEST(ClassServerTest, TellsTheNetworkFromARefusal)
{
    struct Case {
        const char* name;
        QSqlError::ErrorType type;
        QString state;
        ClassServerStatus status;
    };
    const Case cases[] = {
        { "no error", QSqlError::NoError, {}, ClassServerStatus::Ready },
        { "wrong password", QSqlError::ConnectionError, u"28P01"_s, ClassServerStatus::Refused },
        { "no rights", QSqlError::StatementError, u"42501"_s, ClassServerStatus::Refused },
        { "no such table", QSqlError::StatementError, u"42P01"_s, ClassServerStatus::Refused },
        { "connection failure", QSqlError::StatementError, u"08006"_s, ClassServerStatus::Unreachable },
        { "server shut down", QSqlError::StatementError, u"57P01"_s, ClassServerStatus::Unreachable },
        { "statement timeout", QSqlError::StatementError, u"57014"_s, ClassServerStatus::Unreachable },
        { "deadlock", QSqlError::StatementError, u"40P01"_s, ClassServerStatus::Unreachable },
        { "lost connection", QSqlError::StatementError, {}, ClassServerStatus::Unreachable },
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyFailure(QSqlError(u"driver"_s, u"database"_s, c.type, c.state)), c.status)
            << c.name;
}
} // namespace
