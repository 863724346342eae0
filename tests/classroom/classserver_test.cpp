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
// Three tests start a PostgreSQL server, prepare it as superuser, log in through
// openClassDatabase() as a class PC or a teacher, and run plain SQL; classifyFailure() turns the
// outcome into Ready, Refused or Unreachable. The other two check the script splitter and that
// classification without a server. PGPASSFILE belongs to the whole process, so it is set before a
// login that needs it and cleared again. Qt keeps connections by name, so one is closed before its
// name is used again, and its queries must be gone by then. This helper reads a result's first
// column as text and takes the query over, so a temporary can be passed.
QStringList column(QSqlQuery&& query)
{
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

TEST(ClassServerTest, SchemaRunsAgainWithoutHarmAndThePcReadsItsChildrenThroughItsPassFile)
{
    START_TEST_POSTGRES_SERVER(server);
    // The blank in one password and the apostrophe in the other make the set-up and the pass file
    // cope with characters that need quoting.
    ASSERT_TRUE(server.setUpClass(u"3b"_s, u"pc_3b"_s, u"pc secret"_s, u"lehrer_3b"_s, u"teacher's"_s))
        << server.failure().toStdString();
    // Without such a class the list is empty and value(0) gives an empty string, which the next
    // check catches.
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
    // libpq looks for the pass file when it connects, so the variable must be set before the
    // connection is opened.
    qputenv("PGPASSFILE", passFile.toLocal8Bit());
    // No password is given here, and the login is part of the connection string. The password can
    // thus come only from the pass file.
    const ClassConnection pc
        = openClassDatabase({ server.connectionString() + u" user=pc_3b"_s, {}, false }, u"pc"_s);
    // Cleared right after connecting, before any check can end the test, so that later tests in
    // this process don't find the file.
    qunsetenv("PGPASSFILE");
    ASSERT_TRUE(pc.isReady()) << pc.message.toStdString();
    // PostgreSQL writes a uuid without braces and QUuid by default with them, so they are left off
    // for the comparison.
    EXPECT_EQ(pc.classId.toString(QUuid::WithoutBraces), classId);
    // The query is a temporary and is destroyed with this statement, before the connection is
    // closed.
    EXPECT_EQ(column(QSqlQuery(u"SELECT name FROM zumo.children ORDER BY name_key"_s, pc.database())),
        QStringList({ u"Lena"_s, u"Ömer"_s }));
    closeClassDatabase(pc.name);
    // Closing has to take the name out of Qt's registry too, not just end the connection.
    EXPECT_FALSE(QSqlDatabase::contains(u"pc"_s));
}

TEST(ClassServerTest, SplitsAScriptIntoItsStatements)
{
    struct Case {
        const char* name;
        QString script;
        QStringList statements;
    };
    // A ';' ends a statement only outside quotes, comments and dollar bodies. Statements come back
    // trimmed and without their ';', empty ones are dropped, and comments stay with the statement
    // they precede. Doubled quotes do not end a quoted text. Inside $f$ a bare $$ is ordinary
    // text, because a body ends at its own tag, and $1 is a parameter, not the start of a body.
    const Case cases[] = {
        { "two", u"SELECT 1; SELECT 2;"_s, { u"SELECT 1"_s, u"SELECT 2"_s } },
        { "last without ';'", u"SELECT 1;\n SELECT 2 \n"_s, { u"SELECT 1"_s, u"SELECT 2"_s } },
        { "none", u" ;\n; "_s, {} },
        { "quoted", u"SELECT 'a;''b'; SELECT \"x;\"\"y\""_s,
            { u"SELECT 'a;''b'"_s, u"SELECT \"x;\"\"y\""_s } },
        { "line comment", u"-- one; two\nSELECT 1;"_s, { u"-- one; two\nSELECT 1"_s } },
        { "block comment", u"SELECT /* ; */ 1; SELECT 2"_s, { u"SELECT /* ; */ 1"_s, u"SELECT 2"_s } },
        { "dollar body", u"DO $$ BEGIN PERFORM 1; END $$; SELECT 2"_s,
            { u"DO $$ BEGIN PERFORM 1; END $$"_s, u"SELECT 2"_s } },
        { "tagged body", u"DO $f$ BEGIN PERFORM '$$;'; END $f$;SELECT $1"_s,
            { u"DO $f$ BEGIN PERFORM '$$;'; END $f$"_s, u"SELECT $1"_s } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sqlStatements(c.script), c.statements) << c.name;
    // The schema file: every statement ends where the file means it to.
    const QStringList schema = sqlStatements(classServerSchema());
    ASSERT_FALSE(schema.isEmpty());
    // The role is created with a ';' inside the first statement, so this holds only if the body
    // around it was kept in one piece.
    EXPECT_TRUE(schema.first().contains(u"CREATE ROLE zumo_teacher NOLOGIN;"_s))
        << schema.first().toStdString();
    // A body left open by mistake would swallow the rest of the file, and the last statement would
    // begin somewhere else.
    EXPECT_TRUE(schema.last().startsWith(u"REVOKE ALL ON FUNCTION zumo.add_class"_s))
        << schema.last().toStdString();
}

TEST(ClassServerTest, TellsTheNetworkFromARefusal)
{
    struct Case {
        const char* name;
        QSqlError::ErrorType type;
        QString state;
        ClassServerStatus status;
    };
    // The SQLSTATE decides, not Qt's error type: a wrong password is a ConnectionError and yet a
    // refusal. Refused means that the server answered and said no, so the same request would fail
    // again. A timeout or a deadlock counts as Unreachable, since a later try may succeed. An
    // error without a state did not come from the server's SQL, and so it counts as a lost
    // connection.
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
    // The fourth argument becomes the native error code, the place where the PostgreSQL driver
    // reports the state.
    for (const Case& c : cases)
        EXPECT_EQ(classifyFailure(QSqlError(u"driver"_s, u"database"_s, c.type, c.state)), c.status)
            << c.name;
}

// Two classes on one server, each with a child or two and an answer.
const QString Lena = u"00000000-0000-4000-8000-00000000003b"_s; // 3b
// The ids are fixed so that the SQL in the tests can name a child without looking it up first.
const QString Omer = u"00000000-0000-4000-8000-10000000003b"_s; // 3b
const QString Mia = u"00000000-0000-4000-8000-00000000004a"_s; // 4a
// The PC of 3b later sends an answer under this id, which is already taken in the other class.
const QString AnswerOfMia = u"10000000-0000-4000-8000-00000000004a"_s;

// Stops at the first step that fails, so that failure() still speaks of that step when the caller
// prints it.
bool setUpTwoClasses(TestPostgresServer& server)
{
    if (!server.setUpClass(u"3b"_s, u"pc_3b"_s, u"pc-3b"_s, u"lehrer_3b"_s, u"lehrer-3b"_s)
        || !server.setUpClass(u"4a"_s, u"pc_4a"_s, u"pc-4a"_s, u"lehrer_4a"_s, u"lehrer-4a"_s))
        return false;
    // Runs as superuser and may therefore write into both classes. The answer takes its class from
    // the child's own row, so the two can't disagree.
    const QString sql = uR"(
INSERT INTO zumo.children (id, class_id, name, name_key)
    SELECT c.id::uuid, (SELECT id FROM zumo.classes WHERE name = c.class), c.name, lower(c.name)
    FROM (VALUES ('%1', '3b', 'Lena'), ('%2', '3b', 'Ömer'), ('%3', '4a', 'Mia')) AS c (id, class, name);
INSERT INTO zumo.answers (id, class_id, child_id, operation, row_number, number, result, milliseconds, answered_at)
    SELECT '%4', class_id, id, 0, 7, 3, 1, 2100, now() FROM zumo.children WHERE id = '%3';)"_s.arg(
        Lena, Omer, Mia, AnswerOfMia);
    return server.superuserQuery(sql).lastError().type() == QSqlError::NoError;
}

// An answer of child as the sender writes it, with a given id.
QString sentAnswer(const QString& id, const QString& child)
{
    // The statement names no class. A child the login can't see makes WHERE EXISTS yield no row,
    // and an id already taken is passed over by ON CONFLICT. In both cases the statement succeeds
    // with 0 rows changed, so a sender can repeat an answer without causing an error or a second
    // copy.
    return uR"(INSERT INTO zumo.answers (id, child_id, operation, row_number, number, result, milliseconds,
    answered_at, pc)
SELECT a.id::uuid, a.child::uuid, 0, 7, 4, 1, 1800, '2026-12-24 10:00:00.123+01', 'pc-07'
FROM (VALUES ('%1', '%2')) AS a (id, child)
WHERE EXISTS (SELECT 1 FROM zumo.children c WHERE c.id = a.child::uuid)
ON CONFLICT DO NOTHING)"_s.arg(id, child);
}

TEST(ClassServerTest, EachLoginReachesOnlyWhatItsRoleAllowsInItsOwnClass)
{
    START_TEST_POSTGRES_SERVER(server);
    ASSERT_TRUE(setUpTwoClasses(server)) << server.failure().toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(server.writePassFile(home.filePath(u"pgpass"_s)));
    qputenv("PGPASSFILE", home.filePath(u"pgpass"_s).toLocal8Bit());
    const ClassServerConfig config { server.connectionString(), {}, false };
    // The PC logs in by the pass file, which is why the variable is cleared only after this line.
    const ClassConnection pc = openClassDatabase(config, u"pc"_s, u"pc_3b"_s);
    // The teacher types her password; it is not in the pass file's place.
    qunsetenv("PGPASSFILE");
    // With the pass file out of reach, the password given here is the one that counts.
    const ClassConnection teacher = openClassDatabase(config, u"teacher"_s, u"lehrer_3b"_s, u"lehrer-3b"_s);
    ASSERT_TRUE(pc.isReady()) << pc.message.toStdString();
    ASSERT_TRUE(teacher.isReady()) << teacher.message.toStdString();

    const QString ownAnswer = u"20000000-0000-4000-8000-00000000003b"_s;
    // Marks a case whose rows are compared instead of a number of changes. No expected count is
    // negative, so it can't be mistaken for one.
    constexpr int AnyCount = -1;
    struct Case {
        const char* name;
        // Refers to one of the two connections above, which stay open until the loop is done.
        const ClassConnection& login;
        QString sql;
        ClassServerStatus status;
        QStringList rows = {}; // the first column of a SELECT
        int affected = AnyCount; // the rows an INSERT, UPDATE or DELETE changed
    };
    // Mia of 4a is on the same server, so these two names also prove that a login sees just its
    // own class.
    const QStringList classChildren { u"Lena"_s, u"Ömer"_s };
    // The cases run in this order on one database and build on each other. The PC's answer must be
    // in before it is sent again and before the teacher reads it, and Lena must be removed before
    // the last case sends for her. Reaching for another class's child ends in one of two ways:
    // with 0 rows where the row is merely invisible, or refused where the statement would write
    // what the role may not. Put a new case where the data it expects exists.
    const Case cases[] = {
        { "PC reads its class", pc, u"SELECT name FROM zumo.classes"_s, ClassServerStatus::Ready,
            { u"3b"_s } },
        { "PC reads its children", pc, u"SELECT name FROM zumo.children ORDER BY name_key"_s,
            ClassServerStatus::Ready, classChildren },
        { "PC reads no answers", pc, u"SELECT id FROM zumo.answers"_s, ClassServerStatus::Refused },
        { "PC reads no logins", pc, u"SELECT login FROM zumo.class_logins"_s, ClassServerStatus::Refused },
        { "PC adds an answer", pc, sentAnswer(ownAnswer, Lena), ClassServerStatus::Ready, {}, 1 },
        { "PC sends it again", pc, sentAnswer(ownAnswer, Lena), ClassServerStatus::Ready, {}, 0 },
        { "PC sends another class's answer id", pc, sentAnswer(AnswerOfMia, Omer), ClassServerStatus::Ready,
            {}, 0 },
        { "PC sends for another class's child", pc,
            sentAnswer(u"30000000-0000-4000-8000-00000000003b"_s, Mia), ClassServerStatus::Ready, {}, 0 },
        { "PC forces another class's child", pc,
            uR"(INSERT INTO zumo.answers (id, child_id, operation, row_number, number, result, milliseconds,
                answered_at) VALUES (gen_random_uuid(), '%1', 0, 1, 1, 1, 1, now()))"_s.arg(Mia),
            ClassServerStatus::Refused },
        { "PC names another class", pc,
            uR"(INSERT INTO zumo.answers (id, class_id, child_id, operation, row_number, number, result,
                milliseconds, answered_at) SELECT gen_random_uuid(), class_id, id, 0, 1, 1, 1, 1, now()
                FROM zumo.children)"_s,
            ClassServerStatus::Refused },
        { "PC sets the time received", pc,
            uR"(INSERT INTO zumo.answers (id, child_id, operation, row_number, number, result, milliseconds,
                answered_at, received_at) VALUES (gen_random_uuid(), '%1', 0, 1, 1, 1, 1, now(), now()))"_s
                .arg(Lena),
            ClassServerStatus::Refused },
        { "PC changes no answer", pc, u"UPDATE zumo.answers SET result = 0"_s, ClassServerStatus::Refused },
        { "PC deletes no answer", pc, u"DELETE FROM zumo.answers"_s, ClassServerStatus::Refused },
        { "PC adds no child", pc, u"INSERT INTO zumo.children (name, name_key) VALUES ('Ben', 'ben')"_s,
            ClassServerStatus::Refused },
        { "PC renames no child", pc, u"UPDATE zumo.children SET name = 'X'"_s, ClassServerStatus::Refused },
        { "PC removes no child", pc, u"DELETE FROM zumo.children"_s, ClassServerStatus::Refused },
        { "PC makes no class", pc, u"SELECT zumo.add_class('5c', 'pc_3b', 'lehrer_3b')"_s,
            ClassServerStatus::Refused },
        { "teacher reads her class's answers", teacher, u"SELECT id FROM zumo.answers"_s,
            ClassServerStatus::Ready, { ownAnswer } },
        { "teacher reads her children", teacher, u"SELECT name FROM zumo.children ORDER BY name_key"_s,
            ClassServerStatus::Ready, classChildren },
        { "teacher renames no child of another class", teacher,
            u"UPDATE zumo.children SET name = 'X' WHERE id = '%1'"_s.arg(Mia), ClassServerStatus::Ready, {},
            0 },
        { "teacher removes no child of another class", teacher,
            u"DELETE FROM zumo.children WHERE id = '%1'"_s.arg(Mia), ClassServerStatus::Ready, {}, 0 },
        { "teacher adds no child to another class", teacher,
            uR"(INSERT INTO zumo.children (class_id, name, name_key)
                SELECT class_id, 'Ben', 'ben' FROM zumo.children)"_s,
            ClassServerStatus::Refused },
        { "teacher moves no child to another class", teacher,
            u"UPDATE zumo.children SET class_id = gen_random_uuid()"_s, ClassServerStatus::Refused },
        { "teacher adds no answer", teacher, sentAnswer(u"40000000-0000-4000-8000-00000000003b"_s, Lena),
            ClassServerStatus::Refused },
        { "teacher adds a child", teacher,
            u"INSERT INTO zumo.children (name, name_key) VALUES ('Ben', 'ben')"_s, ClassServerStatus::Ready,
            {}, 1 },
        { "teacher renames a child", teacher,
            u"UPDATE zumo.children SET name = 'Benjamin' WHERE name = 'Ben'"_s, ClassServerStatus::Ready, {},
            1 },
        { "teacher removes a child and its answers", teacher,
            u"DELETE FROM zumo.children WHERE id = '%1'"_s.arg(Lena), ClassServerStatus::Ready, {}, 1 },
        { "PC sends for a removed child", pc, sentAnswer(u"50000000-0000-4000-8000-00000000003b"_s, Lena),
            ClassServerStatus::Ready, {}, 0 },
    };
    for (const Case& c : cases) {
        // A new query for each case, so no error or result is left over from the one before.
        QSqlQuery query(c.login.database());
        const bool done = query.exec(c.sql);
        // After a success lastError() holds no error, which classifies as Ready, so one check
        // serves both outcomes.
        EXPECT_EQ(classifyFailure(query.lastError()), c.status)
            << c.name << ": " << query.lastError().text().toStdString();
        // A refused statement has neither rows nor a count to compare.
        if (!done)
            continue;
        // An expected 0 is checked as well: the statement was allowed but reached nothing.
        if (c.affected != AnyCount)
            EXPECT_EQ(query.numRowsAffected(), c.affected) << c.name;
        else
            EXPECT_EQ(column(std::move(query)), c.rows) << c.name;
    }
    // What the server holds in the end: Mia's answer and nothing else.
    EXPECT_EQ(column(server.superuserQuery(u"SELECT id FROM zumo.answers"_s)), QStringList({ AnswerOfMia }));
    // Sorted by class first: 3b has Benjamin, added and renamed by the teacher, and Ömer, then
    // comes 4a with Mia. Lena is gone, and the attempts on Mia left no trace.
    EXPECT_EQ(column(server.superuserQuery(uR"(SELECT k.name FROM zumo.children k JOIN zumo.classes c
        ON c.id = k.class_id ORDER BY c.name, k.name)"_s)),
        QStringList({ u"Benjamin"_s, u"Ömer"_s, u"Mia"_s }));
    closeClassDatabase(pc.name);
    closeClassDatabase(teacher.name);
}

TEST(ClassServerTest, ANoIsRefusedAndAServerAwayIsUnreachable)
{
    START_TEST_POSTGRES_SERVER(server);
    ASSERT_TRUE(setUpTwoClasses(server)) << server.failure().toStdString();
    // A role with a PC's rights but no class. PostgreSQL itself accepts this login, so the refusal
    // has to come from openClassDatabase().
    ASSERT_EQ(server.superuserQuery(u"CREATE ROLE pc_5c LOGIN PASSWORD 'pc-5c' IN ROLE zumo_pc"_s)
                  .lastError()
                  .type(),
        QSqlError::NoError);
    QTemporaryDir home;
    ASSERT_TRUE(server.writePassFile(home.filePath(u"pgpass"_s)));
    const ClassServerConfig config { server.connectionString(), {}, false };
    // Appends the database to the connection string; where libpq finds a key twice, the later one
    // holds.
    const auto withDatabase = [&](const QString& database) {
        return ClassServerConfig { config.connection + u" dbname="_s + database, {}, false };
    };
    struct Case {
        const char* name;
        ClassServerConfig config;
        QString login;
        QString password;
        ClassServerStatus status;
    };
    // Apart from the first case and the last, each reaches the running server and gets a no. The
    // wrong password is the real one of the other teacher, and still must not open this login.
    // template1 exists on a PostgreSQL server from the start but has no class tables, so there the
    // login works and the look for the class fails. On port 1 nobody answers, which makes the last
    // case Unreachable.
    const Case cases[] = {
        { "right password", config, u"lehrer_3b"_s, u"lehrer-3b"_s, ClassServerStatus::Ready },
        { "wrong password", config, u"lehrer_3b"_s, u"lehrer-4a"_s, ClassServerStatus::Refused },
        { "no password at all", config, u"nobody_here"_s, {}, ClassServerStatus::Refused },
        { "unknown login", config, u"lehrer_9z"_s, u"x"_s, ClassServerStatus::Refused },
        { "login of no class", config, u"pc_5c"_s, u"pc-5c"_s, ClassServerStatus::Refused },
        { "database not set up", withDatabase(u"template1"_s), u"lehrer_3b"_s, u"lehrer-3b"_s,
            ClassServerStatus::Refused },
        { "no such database", withDatabase(u"zumo_nirgends"_s), u"lehrer_3b"_s, u"lehrer-3b"_s,
            ClassServerStatus::Refused },
        { "nobody listening", { u"host=127.0.0.1 port=1"_s, {}, false }, u"lehrer_3b"_s, u"lehrer-3b"_s,
            ClassServerStatus::Unreachable },
    };
    // Stays set beyond the loop, because the PC's two connections further down also take their
    // password from the file.
    qputenv("PGPASSFILE", home.filePath(u"pgpass"_s).toLocal8Bit());
    for (const Case& c : cases) {
        const ClassConnection connection = openClassDatabase(c.config, u"failing"_s, c.login, c.password);
        EXPECT_EQ(connection.status, c.status) << c.name << ": " << connection.message.toStdString();
        // A message is there exactly when the connection is not ready, so callers can show it
        // without a text of their own.
        EXPECT_EQ(connection.message.isEmpty(), c.status == ClassServerStatus::Ready) << c.name;
        // Closed after failures too, since the next round opens its connection under the same
        // name.
        closeClassDatabase(connection.name);
    }

    // A connection made before the server stops fails its next statement as unreachable.
    const ClassConnection pc = openClassDatabase(config, u"pc"_s, u"pc_3b"_s);
    ASSERT_TRUE(pc.isReady()) << pc.message.toStdString();
    // Stopped while the PC is still connected: its side learns of this only with the next
    // statement.
    ASSERT_TRUE(server.stop()) << server.failure().toStdString();
    {
        // The block ends the query's life before closeClassDatabase(); Qt warns when a connection
        // is removed while a query still uses it.
        QSqlQuery query(pc.database());
        // The statement itself is a valid one for this PC, so its failure can come only from the
        // stopped server.
        EXPECT_FALSE(query.exec(sentAnswer(u"60000000-0000-4000-8000-00000000003b"_s, Lena)));
        EXPECT_EQ(classifyFailure(query.lastError()), ClassServerStatus::Unreachable)
            << query.lastError().text().toStdString();
    }
    closeClassDatabase(pc.name);
    // Now the connecting itself fails, under the name just freed. It must be told as Unreachable
    // in the same way as the broken connection before.
    const ClassConnection stopped = openClassDatabase(config, u"pc"_s, u"pc_3b"_s);
    EXPECT_EQ(stopped.status, ClassServerStatus::Unreachable) << stopped.message.toStdString();
    qunsetenv("PGPASSFILE");
}
} // namespace
