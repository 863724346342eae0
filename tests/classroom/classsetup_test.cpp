// SPDX-License-Identifier: GPL-3.0-or-later
// Setting a real class server up: once from nothing, again without harm, and
// all or nothing when a statement of the schema fails.
#include "classroom/classsetup.h"

#include "postgresserver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Takes a temporary query, so the result of superuserQuery can be passed straight in. A failed
// query and an empty result both give "<no row>", which matches no expected value, so the
// comparison fails with a readable text.
QString firstValue(QSqlQuery&& query)
{
    return query.next() ? query.value(0).toString() : u"<no row>"_s;
}

TEST(ClassSetupTest, SetsUpOnceAndAgainWithoutHarm)
{
    START_TEST_POSTGRES_SERVER(server);
    QTemporaryDir home;
    ASSERT_TRUE(server.writePassFile(home.filePath(u"pgpass"_s)));
    // libpq looks up passwords in the file PGPASSFILE names, so the variable has to be set before
    // setUpClassServer connects. The directory deletes the file when it is destroyed, so `home`
    // must live as long as the connections are made.
    qputenv("PGPASSFILE", home.filePath(u"pgpass"_s).toLocal8Bit());
    const ClassServerConfig admin { server.connectionString() + u" user=zumo_admin"_s, {}, false };

    const ClassServerSetup first = setUpClassServer(admin);
    EXPECT_EQ(first.status, ClassServerStatus::Ready) << first.report.toStdString();
    EXPECT_TRUE(first.report.startsWith(u"Der Klassenserver ist eingerichtet"_s))
        << first.report.toStdString();

    // Puts data on the server that a second setup could destroy. The statements build on the first
    // run: zumo_pc and zumo_teacher must exist to be granted, and the INSERT takes its class_id
    // from the class added just before it.
    ASSERT_EQ(server
                  .superuserQuery(uR"(CREATE ROLE pc_3b LOGIN IN ROLE zumo_pc;
        CREATE ROLE lehrer_3b LOGIN IN ROLE zumo_teacher; SELECT zumo.add_class('3b', 'pc_3b', 'lehrer_3b');
        INSERT INTO zumo.children (class_id, name, name_key) SELECT id, 'Lena', 'lena' FROM zumo.classes)"_s)
                  .lastError()
                  .type(),
        QSqlError::NoError);
    const ClassServerSetup again = setUpClassServer(admin);
    EXPECT_EQ(again.status, ClassServerStatus::Ready) << again.report.toStdString();
    EXPECT_TRUE(again.report.contains(u"schon eingerichtet"_s)) << again.report.toStdString();
    EXPECT_TRUE(again.report.contains(u"(1)"_s)) << again.report.toStdString();
    // Lena still being there shows that the second run did not drop or recreate the tables.
    EXPECT_EQ(firstValue(server.superuserQuery(u"SELECT name FROM zumo.children"_s)), u"Lena"_s);

    // A role the server does not know: the server answers but turns the login away, which counts
    // as Refused, not as Unreachable.
    const ClassServerSetup refused
        = setUpClassServer({ server.connectionString() + u" user=nobody_here"_s, {}, false });
    EXPECT_EQ(refused.status, ClassServerStatus::Refused) << refused.report.toStdString();
    // The environment belongs to the whole process, and the file goes with `home`, so later tests
    // must not find the variable set.
    qunsetenv("PGPASSFILE");
}

TEST(ClassSetupTest, AFailingStatementLeavesTheServerAsItWas)
{
    START_TEST_POSTGRES_SERVER(server);
    // A table of the name but not the shape: the index on it fails, late in the file.
    ASSERT_EQ(server.superuserQuery(u"CREATE SCHEMA zumo; CREATE TABLE zumo.answers (x integer)"_s)
                  .lastError()
                  .type(),
        QSqlError::NoError);
    QTemporaryDir home;
    ASSERT_TRUE(server.writePassFile(home.filePath(u"pgpass"_s)));
    qputenv("PGPASSFILE", home.filePath(u"pgpass"_s).toLocal8Bit());
    const ClassServerSetup setup
        = setUpClassServer({ server.connectionString() + u" user=zumo_admin"_s, {}, false });
    qunsetenv("PGPASSFILE");
    EXPECT_EQ(setup.status, ClassServerStatus::Refused) << setup.report.toStdString();
    EXPECT_TRUE(setup.report.startsWith(u"Der Klassenserver kann nicht eingerichtet werden: "_s))
        << setup.report.toStdString();
    // Roles belong to the whole PostgreSQL server, not to the schema, but creating them is
    // transactional too. Zero therefore shows that the rollback covered them as well.
    EXPECT_EQ(firstValue(server.superuserQuery(
                  u"SELECT count(*) FROM pg_roles WHERE rolname IN ('zumo_pc', 'zumo_teacher')"_s)),
        u"0"_s);
    // to_regclass gives NULL for a missing table instead of raising an error, so the query yields
    // a row either way. Only zumo.answers was made beforehand; zumo.classes could only come from
    // the setup.
    EXPECT_EQ(firstValue(server.superuserQuery(u"SELECT to_regclass('zumo.classes') IS NULL"_s)), u"true"_s);
}
} // namespace
