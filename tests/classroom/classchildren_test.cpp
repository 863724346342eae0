// SPDX-License-Identifier: GPL-3.0-or-later
// The class's children, read from a real class server as a PC's login and
// mirrored into a real record: children added, renamed and removed on the
// server, a start without the server, a refusal.
#include "classroom/classchildren.h"
#include "classroom/classserverrefusal.h"

#include "postgresserver.h"

#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {
// Keeps the order of the list, so the comparisons below also check how the record sorts the
// children.
QStringList namesOf(const QList<Child>& children)
{
    QStringList names;
    for (const Child& child : children)
        names << child.name;
    return names;
}

// What the refresh brought, once it is in.
ClassChildrenRead refreshed(ClassChildren& children)
{
    std::optional<ClassChildrenRead> read;
    // The callback writes to a local variable, so it is taken off again before the function
    // returns, even when no answer came.
    children.setRefreshed([&](const ClassChildrenRead& given) { read = given; });
    children.refresh();
    // qWaitFor keeps the event loop running while it waits. This is EXPECT because ASSERT cannot
    // be used in a function that returns a value; after a timeout the caller gets a default read
    // and the failure is already noted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return read.has_value(); }, 60000)) << "no answer from the read";
    children.setRefreshed({});
    return read.value_or(ClassChildrenRead {});
}

// Each test gets a server of its own with an empty class "3b", and a folder for the record and the
// pass file. The tests change the class as administrator and read it back as the PC's login.
class ClassChildrenTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!server.skipReason().isEmpty())
            GTEST_SKIP() << server.skipReason().toStdString();
        ASSERT_TRUE(server.isRunning()) << server.failure().toStdString();
        ASSERT_TRUE(server.setUpClass(u"3b"_s, u"pc_3b"_s, u"pc secret"_s, u"lehrer_3b"_s, u"geheim"_s))
            << server.failure().toStdString();
        ASSERT_TRUE(folder.isValid());
        passFile = folder.filePath(u"pgpass"_s);
        ASSERT_TRUE(server.writePassFile(passFile));
        qputenv("PGPASSFILE", passFile.toLocal8Bit());
        config = ClassServerConfig { server.connectionString() + u" user=pc_3b"_s, {}, false };
    }
    void TearDown() override { qunsetenv("PGPASSFILE"); }

    // Runs sql as the administrator; true when the server took it.
    bool onServer(const QString& sql)
    {
        // An UPDATE or DELETE that matches no row counts as taken too.
        return server.superuserQuery(sql).lastError().type() == QSqlError::NoError;
    }
    // The name is put into the SQL text as it is, in both places, so it must not contain a single
    // quote.
    bool addOnServer(const QString& name)
    {
        return onServer(u"INSERT INTO zumo.children (class_id, name, name_key) SELECT id, '%1', lower('%1') "
                        "FROM zumo.classes WHERE name = '3b'"_s.arg(name));
    }
    QString recordPath() const { return folder.filePath(u"zumo/fortschritt.sqlite"_s); }

    TestPostgresServer server;
    QTemporaryDir folder;
    QString passFile;
    ClassServerConfig config;
};

TEST_F(ClassChildrenTest, TheRecordFollowsTheClassAndKeepsItWhenTheServerIsAway)
{
    ASSERT_TRUE(addOnServer(u"Lena"_s) && addOnServer(u"Ömer"_s) && addOnServer(u"Ben"_s));
    PracticeRecord record(recordPath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    // Added before the record switches to the class's children, so this Lena belongs to the PC and
    // shares only her name with the one on the server.
    const qint64 homeLena = *record.addChild(u"Lena"_s);
    record.setChildrenFromClass(true);
    ClassChildren children(config, record);

    ClassChildrenRead read = refreshed(children);
    ASSERT_EQ(read.status, ClassServerStatus::Ready) << read.message.toStdString();
    EXPECT_EQ(namesOf(record.children()), QStringList({ u"Ben"_s, u"Lena"_s, u"Ömer"_s }));
    // A copy, as the list changes with the next refresh. Index 1 is Lena because the order Ben,
    // Lena, Ömer was just checked.
    const Child classLena = record.children()[1];
    EXPECT_NE(classLena.id, homeLena) << "the class's Lena is not the one at home";
    EXPECT_FALSE(classLena.classId.isNull());
    ASSERT_TRUE(record.append(classLena.id,
        RecordedAnswer { Fact { Operation::Multiplication, 7, 3 }, Outcome::RightFirstTry, 900, {} }));

    // The teacher renames Ömer, removes Lena and adds Mia.
    ASSERT_TRUE(onServer(u"UPDATE zumo.children SET name = 'Ömer K.', name_key = 'ömer k.' "
                         "WHERE name = 'Ömer'"_s));
    ASSERT_TRUE(onServer(u"DELETE FROM zumo.children WHERE name = 'Lena'"_s));
    ASSERT_TRUE(addOnServer(u"Mia"_s));
    read = refreshed(children);
    ASSERT_EQ(read.status, ClassServerStatus::Ready) << read.message.toStdString();
    EXPECT_EQ(namesOf(record.children()), QStringList({ u"Ben"_s, u"Mia"_s, u"Ömer K."_s }));
    // Lena has left the list, but her old local id still finds her answer.
    EXPECT_EQ(record.answerCount(classLena.id), 1) << "a removed child's answers stay on the PC";
    // Switching back shows the list from home, untouched by both mirrorings.
    record.setChildrenFromClass(false);
    EXPECT_EQ(namesOf(record.children()), QStringList({ u"Lena"_s }));

    // The next start finds no server: the list last mirrored is offered.
    ASSERT_TRUE(server.stop());
    // A second record on the same file has to read the list from disk, as after a real start.
    PracticeRecord offline(recordPath());
    ASSERT_EQ(offline.open(), RecordOpen::Opened);
    offline.setChildrenFromClass(true);
    ClassChildren unreachable(config, offline);
    read = refreshed(unreachable);
    EXPECT_EQ(read.status, ClassServerStatus::Unreachable) << read.message.toStdString();
    // A read that fails must not empty the list.
    EXPECT_EQ(namesOf(offline.children()), QStringList({ u"Ben"_s, u"Mia"_s, u"Ömer K."_s }));
}

TEST_F(ClassChildrenTest, AWrongPasswordIsARefusalThatKeepsTheList)
{
    ASSERT_TRUE(addOnServer(u"Lena"_s));
    PracticeRecord record(recordPath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    record.setChildrenFromClass(true);
    ClassChildren children(config, record);
    // The first read has to succeed, or there would be no list to keep.
    ASSERT_EQ(refreshed(children).status, ClassServerStatus::Ready);

    // Changes the password on the server only; the pass file still has the old one, so the next
    // login is refused.
    ASSERT_TRUE(onServer(u"ALTER ROLE pc_3b PASSWORD 'changed'"_s));
    // Mia makes the difference visible: had the refused read brought anything, she would be in the
    // list.
    ASSERT_TRUE(addOnServer(u"Mia"_s));
    const ClassChildrenRead read = refreshed(children);
    EXPECT_EQ(read.status, ClassServerStatus::Refused);
    // The message may name the login, so that someone can look into it, but never the password.
    EXPECT_TRUE(read.message.contains(u"pc_3b"_s)) << read.message.toStdString();
    EXPECT_FALSE(read.message.contains(u"pc secret"_s));
    EXPECT_EQ(namesOf(record.children()), QStringList { u"Lena"_s });
    EXPECT_TRUE(ClassServerRefusal::message(read.message).contains(read.message));
}

// A refusal is told once a stretch, whoever meets it, until the server
// accepts the PC again; an unreachable server neither tells nor ends it.
TEST(ClassServerRefusalTest, IsToldOnceAStretch)
{
    using enum ClassServerStatus;
    // The second and third refusals stay quiet, even with an unreachable server between them.
    // Ready ends the stretch, so the last refusal is told again although Unreachable came just
    // before it.
    const struct {
        ClassServerStatus status;
        bool told;
    } steps[] = { { Ready, false }, { Refused, true }, { Refused, false }, { Unreachable, false },
        { Refused, false }, { Ready, false }, { Unreachable, false }, { Refused, true } };
    // One object goes through all the steps, since it has to remember whether the stretch was
    // already told.
    ClassServerRefusal refusal;
    int step = 0;
    for (const auto& [status, told] : steps)
        EXPECT_EQ(refusal.note(status), told) << "step " << step++;
}
}
