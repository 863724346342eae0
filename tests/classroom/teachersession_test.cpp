// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's reading and changes against a real class server started by
// the test: two children and their answers of one class (another class on
// the same server stays out of sight), the children's list changed, a wrong
// password refused.
#include "classroom/teachersession.h"

#include "postgresserver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// A fixed day instead of the current date, so the ages of the answers and the results counted from
// them stay the same whenever the tests run.
const QDate Today(2026, 5, 13);

// GoogleTest builds a new fixture for each test, so each has a server of its own, and a test may
// change the children or stop the server without disturbing the next.
class TeacherSessionTest : public testing::Test {
protected:
    // A skip or a failed ASSERT in here also keeps the test body from running. Two classes are set
    // up so that the reading test can show that 4a stays hidden from the teacher of 3b.
    void SetUp() override
    {
        if (!server.skipReason().isEmpty())
            GTEST_SKIP() << server.skipReason().toStdString();
        ASSERT_TRUE(server.isRunning()) << server.failure().toStdString();
        ASSERT_TRUE(server.setUpClass(u"3b"_s, u"pc_3b"_s, u"pc 3b"_s, u"lehrer_3b"_s, u"Tafel 3b"_s))
            << server.failure().toStdString();
        ASSERT_TRUE(server.setUpClass(u"4a"_s, u"pc_4a"_s, u"pc 4a"_s, u"lehrer_4a"_s, u"Tafel 4a"_s))
            << server.failure().toStdString();
    }

    ClassServerConfig config() const
    {
        return classServerConfigOf(server.connectionString(), u"lehrer_3b"_s);
    }

    // Adds a child of the class as the administrator would; its id.
    QString addChild(const QString& className, const QString& name)
    {
        // The names are put into the SQL text as they are, so they must not contain a quote.
        // RETURNING makes the INSERT yield the new id as a row; a class name that matches nothing
        // inserts no child and gives an empty string.
        QSqlQuery query = server.superuserQuery(uR"(INSERT INTO zumo.children (class_id, name, name_key)
                SELECT id, '%2', lower('%2') FROM zumo.classes WHERE name = '%1' RETURNING id)"_s.arg(
            className, name));
        EXPECT_EQ(query.lastError().type(), QSqlError::NoError) << query.lastError().text().toStdString();
        return query.next() ? query.value(0).toString() : QString();
    }
    // One answer of the child on the day `daysAgo`, in the class's table.
    void answer(const QString& child, int daysAgo, int row, int number, int result = 0)
    {
        // A local time with milliseconds, written to the server in UTC. The reading has to give
        // back the same instant, so a loss of the zone or of the 250 ms would show.
        const QDateTime at(Today.addDays(-daysAgo), QTime(10, 15, 30, 250), QTimeZone::systemTimeZone());
        // The class_id comes from the child's own row, so answer and child cannot belong to
        // different classes. Each arg() fills the lowest marker left: %1 is the child, then row,
        // number, result and time, so the calls must keep this order.
        QSqlQuery query = server.superuserQuery(
            uR"(INSERT INTO zumo.answers (id, class_id, child_id, operation, row_number, number, result,
                milliseconds, answered_at)
                SELECT gen_random_uuid(), class_id, id, 0, %2, %3, %4, 1200, '%5'::timestamptz
                FROM zumo.children WHERE id = '%1')"_s.arg(child)
                .arg(row)
                .arg(number)
                .arg(result)
                .arg(at.toUTC().toString(Qt::ISODateWithMs)));
        EXPECT_EQ(query.lastError().type(), QSqlError::NoError) << query.lastError().text().toStdString();
    }
    // Counts as superuser over all classes, past what a teacher's login may see. -1 marks a failed
    // query, which would otherwise look like an empty table.
    int answersOnServer()
    {
        QSqlQuery query = server.superuserQuery(u"SELECT count(*) FROM zumo.answers"_s);
        return query.next() ? query.value(0).toInt() : -1;
    }

    TestPostgresServer server;
};
}

TEST_F(TeacherSessionTest, ReadsBothChildrenOfHerClassWithTheirAnswersAndNothingOfAnother)
{
    const QString lena = addChild(u"3b"_s, u"Lena"_s);
    const QString tim = addChild(u"3b"_s, u"Tim"_s);
    const QString other = addChild(u"4a"_s, u"Anton"_s);
    // With Today at 13 May these are 7 × 8 on 7, 8 and 11 May, three different days, all with
    // result 0. They make the one fact Lena counts as sure of.
    for (int daysAgo : { 6, 5, 2 })
        answer(lena, daysAgo, 7, 8);
    answer(tim, 1, 7, 8, 2);
    answer(other, 1, 3, 3);
    // What no program poses is left out, not shown.
    answer(tim, 1, 5000, 1);

    const TeacherSession session(config(), u"lehrer_3b"_s, u"Tafel 3b"_s);
    const ClassReading reading = session.read(Today);
    ASSERT_EQ(reading.status, ClassServerStatus::Ready) << reading.message.toStdString();
    const ClassRecord& record = reading.record;
    EXPECT_EQ(record.name(), u"3b"_s);
    ASSERT_EQ(record.children().size(), 2);
    EXPECT_EQ(record.children()[0].child.name, u"Lena"_s);
    EXPECT_EQ(record.children()[0].child.id.toString(QUuid::WithoutBraces), lena);
    EXPECT_EQ(record.children()[1].child.name, u"Tim"_s);
    // Lena's three and Tim's one. Anton's answer belongs to the other class, and the one with row
    // 5000 is dropped, though both are on the server.
    EXPECT_EQ(record.answerCount(), 4);
    EXPECT_EQ(record.children()[0].sure, 1);
    EXPECT_EQ(record.children()[1].practise, 1);
    // The PC's time, to the millisecond.
    EXPECT_EQ(record.children()[1].answers.first().time,
        QDateTime(Today.addDays(-1), QTime(10, 15, 30, 250), QTimeZone::systemTimeZone()));
    // Both children have answered 7 × 8, but Lena is sure of it, so only Tim counts.
    EXPECT_EQ(record.notSureCount(Fact { Operation::Multiplication, 7, 8 }), 1);
}

TEST_F(TeacherSessionTest, AddsRenamesAndRemovesChildrenTheServerKeepingNamesApart)
{
    const TeacherSession session(config(), u"lehrer_3b"_s, u"Tafel 3b"_s);
    // The spaces around the name are to be gone when it is read back as "Mia" below.
    ASSERT_TRUE(session.addChild(u" Mia "_s).isDone());
    ASSERT_TRUE(session.addChild(u"Tim"_s).isDone());
    // The server keeps one child per folded name, as the dialog does.
    const ClassChange twice = session.addChild(u"MIA"_s);
    EXPECT_EQ(twice.status, ClassServerStatus::Refused);
    EXPECT_FALSE(twice.message.isEmpty());

    // The later calls need the ids the children were given, and those come with the reading. It
    // also shows that the refused "MIA" left no third child.
    ClassReading reading = session.read(Today);
    ASSERT_EQ(reading.status, ClassServerStatus::Ready) << reading.message.toStdString();
    ASSERT_EQ(reading.record.children().size(), 2);
    const ClassChild mia = reading.record.children()[0].child;
    const ClassChild tim = reading.record.children()[1].child;
    EXPECT_EQ(mia.name, u"Mia"_s);
    // One answer for each child, so that after Mia's removal exactly one must be left: 0 would
    // mean that Tim's went too, 2 that hers stayed behind.
    answer(tim.id.toString(QUuid::WithoutBraces), 1, 4, 4);
    answer(mia.id.toString(QUuid::WithoutBraces), 1, 4, 4);

    EXPECT_TRUE(session.renameChild(tim.id, u"Timo"_s).isDone());
    EXPECT_TRUE(session.removeChild(mia.id).isDone());
    EXPECT_EQ(answersOnServer(), 1) << "Mia's answers went with her";
    // A child removed meanwhile (on another computer) is told, not taken for done.
    EXPECT_FALSE(session.renameChild(mia.id, u"Mia"_s).isDone());

    // Reads again, as `reading` still holds the state before the changes. Timo's one answer shows
    // that renaming keeps the child's id and with it the answers.
    reading = session.read(Today);
    ASSERT_EQ(reading.record.children().size(), 1);
    EXPECT_EQ(reading.record.children()[0].child.name, u"Timo"_s);
    EXPECT_EQ(reading.record.answerCount(), 1);
}

TEST_F(TeacherSessionTest, AWrongPasswordOrThePcsLoginIsRefusedAStoppedServerIsUnreachable)
{
    // The first two cases fail at the login. The third logs in with its right password and is
    // refused only because that role may not read the answers; all three must end as Refused.
    const struct {
        const char* name;
        QString login;
        QString password;
        ClassServerStatus status;
    } cases[] = {
        { "wrong password", u"lehrer_3b"_s, u"Kreide"_s, ClassServerStatus::Refused },
        { "no such login", u"lehrer_9z"_s, u"Tafel 3b"_s, ClassServerStatus::Refused },
        { "the PC's login reads no answers", u"pc_3b"_s, u"pc 3b"_s, ClassServerStatus::Refused },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The session gets the login of the case, while config() names lehrer_3b throughout.
        const ClassReading reading = TeacherSession(config(), c.login, c.password).read(Today);
        EXPECT_EQ(reading.status, c.status);
        EXPECT_FALSE(reading.message.isEmpty());
        // The message may be shown on screen, so it must not repeat the password, not even a
        // correct one as in the third case.
        EXPECT_FALSE(reading.message.contains(c.password)) << reading.message.toStdString();
        EXPECT_TRUE(reading.record.children().isEmpty());
    }
    // Comes last, because the cases above need a server that answers. The login here is a valid
    // one, so Unreachable can only come from the stopped server.
    ASSERT_TRUE(server.stop());
    EXPECT_EQ(TeacherSession(config(), u"lehrer_3b"_s, u"Tafel 3b"_s).read(Today).status,
        ClassServerStatus::Unreachable);
}
