// SPDX-License-Identifier: GPL-3.0-or-later
// The answers of class children on their way to a real class server: every
// answer arrives once, whatever the server and the network do meanwhile.
#include "classroom/classanswersender.h"

#include "postgresserver.h"
#include "progress/practicerecord.h"
#include "progress/practicerecorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Quick retries, so a test waits for the server, not for the backoff.
const ClassAnswerSender::Timing QuickRetries { 20ms, 200ms, 1500ms, 5 };
// How long a test waits at most for what must happen.
constexpr int Patience = 60000;

// Gives false when sixty seconds pass without the count being reached, so callers assert on it.
// The count has to match exactly; passing through a smaller number does not do.
bool waitingIs(const ClassAnswerSender& sender, int count)
{
    return sender.waitFor(
        [count](const ClassAnswerSender::State& s) { return s.waiting == count; }, QDeadlineTimer(Patience));
}

// A class "3b" with Lena and Ben on a server of the test's own, and the
// record of one PC of the class.
class ClassAnswerSenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves out the test's body, but TearDown still runs.
        if (!server.skipReason().isEmpty())
            GTEST_SKIP() << server.skipReason().toStdString();
        ASSERT_TRUE(server.isRunning()) << server.failure().toStdString();
        ASSERT_TRUE(server.setUpClass(u"3b"_s, u"pc_3b"_s, u"pc-secret"_s, u"lehrer_3b"_s, u"t"_s))
            << server.failure().toStdString();
        // The class row is joined with both names, which makes two children. Their ids come from
        // the server and are kept, because the record's mirror and the later checks need the same
        // ids.
        QSqlQuery made = server.superuserQuery(
            u"INSERT INTO zumo.children (class_id, name, name_key) SELECT id, n, lower(n) FROM zumo.classes, "
            "(VALUES ('Lena'), ('Ben')) AS v (n) RETURNING name, id"_s);
        while (made.next())
            classIds[made.value(0).toString()] = made.value(1).toUuid();
        // A failed insert returns no rows and leaves the map empty, so this count catches it as
        // well.
        ASSERT_EQ(classIds.size(), 2) << server.failure().toStdString();
        passFile = folder.filePath(u"pgpass"_s);
        ASSERT_TRUE(server.writePassFile(passFile));
        // libpq looks up the password in this file when it connects, so the connection strings
        // below carry only the user. The variable holds for the whole process, hence TearDown
        // removes it.
        qputenv("PGPASSFILE", passFile.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("PGPASSFILE"); }

    QString recordPath(const QString& pc = u"pc1"_s) const
    {
        return folder.filePath(pc + u"/fortschritt.sqlite"_s);
    }
    // Port 0 keeps the server's own port. Another port, such as the drop proxy's, replaces the
    // "port=" entry in the connection string, and everything else stays the same.
    ClassServerConfig config(int port = 0) const
    {
        QString connection = server.connectionString() + u" user=pc_3b"_s;
        if (port)
            connection.replace(u"port=%1"_s.arg(server.port()), u"port=%1"_s.arg(port));
        return ClassServerConfig { connection, {}, false };
    }
    // The record of a PC with the class's children; their local ids by name.
    QMap<QString, qint64> prepareRecord(PracticeRecord& record)
    {
        QMap<QString, qint64> ids;
        if (record.open() != RecordOpen::Opened)
            return ids;
        QList<Child> listed;
        // The entries are listed with local id 0. The real local ids are read back from the record
        // after the mirroring.
        for (auto [name, id] : classIds.asKeyValueRange())
            listed.append(Child { 0, name, {}, id });
        record.mirrorClassChildren(listed);
        // Without this, children() would offer the children added on the PC itself and not the
        // mirrored ones.
        record.setChildrenFromClass(true);
        for (const Child& child : record.children())
            ids[child.name] = child.id;
        return ids;
    }
    // Appends `count` answers of the child straight to the record; their ids.
    static QList<QUuid> answer(PracticeRecord& record, qint64 child, int count, QDateTime time = {})
    {
        QList<QUuid> ids;
        for (int i = 0; i < count; ++i) {
            // Each answer can be told from its neighbours: i = 3 gives 7 times 4, 903 ms and a
            // time 3 ms after the start. From i = 10 on the numbers repeat, but the ids do not.
            const RecordedAnswer given { Fact { Operation::Multiplication, 7, i % 10 + 1 },
                Outcome::RightFirstTry, 900 + i,
                time.isValid() ? time.addMSecs(i) : QDateTime::currentDateTimeUtc(), QUuid::createUuid() };
            // Only ids the record accepted are returned, so a failed append shows as a list that
            // is too short.
            if (record.append(child, given))
                ids.append(given.id);
        }
        return ids;
    }
    // Each answer id on the server, with how often it is there.
    QMap<QUuid, int> serverAnswers()
    {
        QMap<QUuid, int> counts;
        QSqlQuery query = server.superuserQuery(u"SELECT id, count(*) FROM zumo.answers GROUP BY id"_s);
        while (query.next())
            counts[query.value(0).toUuid()] = query.value(1).toInt();
        return counts;
    }
    // Comparing this whole map with serverAnswers() finds a lost answer, a foreign one and a
    // doubled one in a single check.
    static QMap<QUuid, int> once(const QList<QUuid>& ids)
    {
        QMap<QUuid, int> counts;
        for (const QUuid& id : ids)
            counts[id] = 1;
        return counts;
    }

    TestPostgresServer server;
    QTemporaryDir folder;
    QString passFile;
    // Child name to the id on the server, which is not the record's local id that prepareRecord
    // returns.
    QMap<QString, QUuid> classIds;
};

TEST_F(ClassAnswerSenderTest, SendsEachAnswerOnceWithItsValuesAndDropsThoseOfAChildTheClassRemoved)
{
    PracticeRecord record(recordPath());
    const QMap<QString, qint64> child = prepareRecord(record);
    ASSERT_EQ(child.size(), 2);
    // A fixed time with milliseconds, so the stored text can be compared exactly: Lena's fourth
    // answer lies 3 ms later, at 30.128 seconds.
    const QDateTime time(QDate(2026, 3, 2), QTime(8, 15, 30, 125), Qt::UTC);
    const QList<QUuid> lena = answer(record, child[u"Lena"_s], 12, time);
    ASSERT_EQ(lena.size(), 12);
    ASSERT_TRUE(record.append(child[u"Ben"_s],
        RecordedAnswer {
            Fact { Operation::Division, 1000, 9 }, Outcome::Solved, 4321, time, QUuid::createUuid() }));
    // The teacher removed Ben; his answer waiting on this PC has nowhere to go.
    ASSERT_EQ(server.superuserQuery(u"DELETE FROM zumo.children WHERE name = 'Ben'"_s).lastError().type(),
        QSqlError::NoError);

    // The sender starts only after Ben is deleted, so his answer cannot slip through before the
    // deletion.
    ClassAnswerSender sender(record.filePath(), config(), u"PC 7"_s, QuickRetries);
    // The queue has to empty completely, Ben's answer included: 13 leave the PC, 12 are on the
    // server. If his stayed queued, this wait would run out.
    ASSERT_TRUE(waitingIs(sender, 0)) << sender.state().refusal.toStdString();
    EXPECT_EQ(serverAnswers(), once(lena));
    EXPECT_EQ(record.waitingClassAnswerCount(), 0);

    QSqlQuery stored = server.superuserQuery(
        u"SELECT child_id, operation, row_number, number, result, milliseconds, "
        "to_char(answered_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS.MS'), pc FROM zumo.answers WHERE id = '%1'"_s
            .arg(lena[3].toString(QUuid::WithoutBraces)));
    ASSERT_TRUE(stored.next()) << server.failure().toStdString();
    // These values follow from answer() with i = 3: number 4 and 903 ms. Multiplication and
    // RightFirstTry are both expected as 0.
    EXPECT_EQ(stored.value(0).toUuid(), classIds[u"Lena"_s]);
    EXPECT_EQ(stored.value(1).toInt(), 0);
    EXPECT_EQ(stored.value(2).toInt(), 7);
    EXPECT_EQ(stored.value(3).toInt(), 4);
    EXPECT_EQ(stored.value(4).toInt(), 0);
    EXPECT_EQ(stored.value(5).toInt(), 903);
    EXPECT_EQ(stored.value(6).toString(), u"2026-03-02 08:15:30.128"_s);
    EXPECT_EQ(stored.value(7).toString(), u"PC 7"_s);

    // Sent again (the outbox refilled by hand): nothing doubles.
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"refill"_s);
    db.setDatabaseName(record.filePath());
    ASSERT_TRUE(db.open());
    // The outbox holds ids only, while the answers themselves stay in the record after sending. So
    // this queues all 13 again, Ben's too.
    ASSERT_TRUE(QSqlQuery(db).exec(u"INSERT INTO class_outbox SELECT id FROM answers"_s));
    db.close();
    // Qt wants no handle left on a connection when it is removed, so the variable is emptied
    // first.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"refill"_s);
    sender.wake();
    // An empty queue alone could still be the state from before the refill. The sent count rules
    // that out: 13 the first time and 13 again make 26, with Ben's dropped answer counted both
    // times.
    ASSERT_TRUE(
        sender.waitFor([](const ClassAnswerSender::State& s) { return s.sent == 2 * 13 && s.waiting == 0; },
            QDeadlineTimer(Patience)));
    EXPECT_EQ(serverAnswers(), once(lena));
}

TEST_F(ClassAnswerSenderTest, AnswersGivenWhileTheServerIsDownQueueAndArriveOnceWhenItIsBack)
{
    PracticeRecorder recorder(recordPath());
    ASSERT_EQ(recorder.open(), RecordOpen::Opened);
    const QMap<QString, qint64> child = prepareRecord(recorder.record());
    ASSERT_TRUE(recorder.record().setCurrentChild(child[u"Lena"_s]));
    ClassAnswerSender sender(recordPath(), config(), u"PC 1"_s, QuickRetries);
    // The callback refers to the sender, which is destroyed before the recorder, so nothing may be
    // appended once the sender is gone.
    recorder.setAnswerWritten([&sender] { sender.wake(); });

    // A failed assertion in here leaves only the lambda, not the test; the counts checked later
    // would then be off. Waiting for the writes makes those counts exact, as the answers are then
    // in the record.
    const auto give = [&recorder](int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(recorder.append(RecordedAnswer {
                Fact { Operation::Multiplication, 3, i % 10 + 1 }, Outcome::RightFirstTry, 800, {} }));
        recorder.waitUntilWritten();
    };
    give(4);
    // The server is stopped only once these four are through, so the nine given next are exactly
    // the ones that wait.
    ASSERT_TRUE(
        sender.waitFor([](const ClassAnswerSender::State& s) { return s.sent == 4 && s.waiting == 0; },
            QDeadlineTimer(Patience)));
    ASSERT_TRUE(server.stop()) << server.failure().toStdString();
    // The child goes on: every answer is in the record and waits.
    give(9);
    EXPECT_EQ(recorder.record().answerCount(child[u"Lena"_s]), 13);
    ASSERT_TRUE(waitingIs(sender, 9));
    EXPECT_FALSE(sender.state().refused) << "a stopped server is no refusal";
    ASSERT_TRUE(server.start()) << server.failure().toStdString();
    give(2);
    // Both the nine that queued and the two given after the restart must go: 4 + 9 + 2 make the 15
    // expected below.
    ASSERT_TRUE(waitingIs(sender, 0));

    QList<QUuid> given;
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"ids"_s);
    db.setDatabaseName(recordPath());
    ASSERT_TRUE(db.open());
    {
        // The query lives in its own block because it must be gone before its connection is closed
        // and removed.
        QSqlQuery ids(u"SELECT uuid FROM answers"_s, db);
        while (ids.next())
            given.append(QUuid::fromString(ids.value(0).toString()));
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"ids"_s);
    ASSERT_EQ(given.size(), 15);
    EXPECT_EQ(serverAnswers(), once(given));
}

// The drop proxy (tests/support/dropproxy.py) in front of the server.
class DropProxy {
public:
    // Waits for the script's first line, for example "PORT=40123", and keeps the number after the
    // five characters. If the script does not start or says something else, port() stays 0, which
    // the tests check.
    explicit DropProxy(int serverPort)
    {
        process.start(u"python3"_s,
            { QStringLiteral(ZUMO_TEST_SUPPORT_DIR "/dropproxy.py"), QString::number(serverPort) });
        const QByteArray line = readLine();
        if (line.startsWith("PORT="))
            listening = line.mid(5).trimmed().toInt();
    }
    ~DropProxy()
    {
        // Closing its input is the script's signal to end. It gets five seconds, then it is
        // killed, and the last wait makes sure the process is gone before the QProcess is
        // destroyed.
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished();
    }
    int port() const { return listening; }
    // Each command is answered by one line. Lines the proxy writes on its own, such as "cut", must
    // be fetched with readLine() first, or the next command would take them for its answer.
    QByteArray tell(const QByteArray& command)
    {
        process.write(command + '\n');
        return readLine();
    }
    // Looks for a buffered line before waiting, since one read can bring several lines. Returns an
    // empty array when the script ends or stays silent for the whole of Patience.
    QByteArray readLine()
    {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(Patience))
                return {};
        return process.readLine().trimmed();
    }

private:
    QProcess process;
    int listening = 0;
};

// The name becomes part of the test's name, so GoogleTest allows only letters, digits and
// underscores in it, and each must be unique.
struct CutCase {
    const char* name;
    const char* command;
};

class ConnectionCutTest : public ClassAnswerSenderTest, public testing::WithParamInterface<CutCase> { };

TEST_P(ConnectionCutTest, EveryAnswerArrivesOnceAfterTheConnectionIsCutInTheTransaction)
{
    DropProxy proxy(server.port());
    ASSERT_NE(proxy.port(), 0) << "the drop proxy did not start";
    // The pass file knows the logins at the proxy's port too.
    QFile pass(passFile);
    // libpq matches pass file entries by port too, so the entries are copied with the proxy's
    // port. The colons around the number keep the replacement to whole fields, and Append keeps
    // the original lines.
    ASSERT_TRUE(pass.open(QIODevice::ReadOnly));
    const QByteArray lines = pass.readAll();
    pass.close();
    ASSERT_TRUE(pass.open(QIODevice::WriteOnly | QIODevice::Append));
    pass.write(QByteArray(lines).replace(
        ':' + QByteArray::number(server.port()) + ':', ':' + QByteArray::number(proxy.port()) + ':'));
    pass.close();
    PracticeRecord record(recordPath());
    const QMap<QString, qint64> child = prepareRecord(record);
    QList<QUuid> given = answer(record, child[u"Lena"_s], 3);
    ClassAnswerSender sender(record.filePath(), config(proxy.port()), u"PC 2"_s, QuickRetries);
    ASSERT_TRUE(waitingIs(sender, 0));

    // The cut is ordered only after three answers went through the proxy untouched, so it hits a
    // round of the next twelve.
    ASSERT_EQ(proxy.tell(GetParam().command), "ok");
    // Three rounds of five, five and two: the first is cut.
    given += answer(record, child[u"Ben"_s], 12);
    sender.wake();
    // Waiting for the proxy's report proves that the cut took place; otherwise the test could pass
    // on an undisturbed connection.
    EXPECT_EQ(proxy.readLine(), "cut");
    ASSERT_TRUE(waitingIs(sender, 0));
    // After a cut behind the commit, the server already has the first round while the PC still
    // counts it as waiting. Sending it again must leave 15 ids, each there once.
    EXPECT_EQ(serverAnswers(), once(given));
}

INSTANTIATE_TEST_SUITE_P(Cuts, ConnectionCutTest,
    testing::Values(CutCase { "BeforeTheCommitReachesTheServer", "cut-before-commit" },
        CutCase { "AfterTheServerCommittedBeforeThePcHears", "cut-after-commit" }),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST_F(ClassAnswerSenderTest, TheEndDoesNotWaitForAServerThatDoesNotAnswer)
{
    DropProxy proxy(server.port());
    ASSERT_NE(proxy.port(), 0) << "the drop proxy did not start";
    // Ordered before the sender exists, so that its very first connection gets no answer.
    ASSERT_EQ(proxy.tell("hang"), "ok");
    PracticeRecord record(recordPath());
    const QMap<QString, qint64> child = prepareRecord(record);
    answer(record, child[u"Lena"_s], 2);
    {
        ClassAnswerSender sender(record.filePath(), config(proxy.port()), u"PC 4"_s, QuickRetries);
        QByteArray open;
        // Asks up to a hundred times, 50 ms apart, until the proxy reports the sender's
        // connection. Only then does leaving the block destroy a sender in the middle of
        // connecting.
        for (int i = 0; i < 100 && open != "open 1"; ++i) {
            QThread::msleep(50);
            open = proxy.tell("open");
        }
        ASSERT_EQ(open, "open 1") << "the sender is waiting for the server's greeting";
    }
    // libpq still waits for the server (for five seconds), the sender's owner does not.
    EXPECT_EQ(proxy.tell("open"), "open 1");
    // Ending early loses nothing: both answers are still in the outbox.
    EXPECT_EQ(record.waitingClassAnswerCount(), 2);
}

TEST_F(ClassAnswerSenderTest, AWrongPasswordIsOneRefusedStretchAndTheAnswersGoOnceThePassFileIsMended)
{
    QFile pass(passFile);
    ASSERT_TRUE(pass.open(QIODevice::ReadOnly));
    const QByteArray right = pass.readAll();
    pass.close();
    QByteArray wrong = right;
    wrong.replace("pc-secret", "pc-secreT");
    // Makes sure the replacement found the password; otherwise the file would still hold the right
    // one.
    ASSERT_NE(wrong, right);
    ASSERT_TRUE(pass.open(QIODevice::WriteOnly | QIODevice::Truncate));
    pass.write(wrong);
    pass.close();

    PracticeRecord record(recordPath());
    const QMap<QString, qint64> child = prepareRecord(record);
    const QList<QUuid> given = answer(record, child[u"Lena"_s], 4);
    ClassAnswerSender sender(record.filePath(), config(), u"PC 3"_s, QuickRetries);
    // Three failed rounds are awaited so that the single refused stretch below covers repeated
    // attempts.
    ASSERT_TRUE(sender.waitFor(
        [](const ClassAnswerSender::State& s) { return s.failedRounds >= 3; }, QDeadlineTimer(Patience)));
    ClassAnswerSender::State refused = sender.state();
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.refusedStretch, 1) << "tried again and again, refused once";
    EXPECT_EQ(refused.waiting, 4);
    EXPECT_FALSE(refused.refusal.isEmpty());
    // The text shared by the right and the wrong password, so one check covers both.
    EXPECT_FALSE(refused.refusal.contains(u"pc-secre"_s));
    EXPECT_TRUE(serverAnswers().isEmpty());

    ASSERT_TRUE(pass.open(QIODevice::WriteOnly | QIODevice::Truncate));
    pass.write(right);
    pass.close();
    // Nobody wakes the sender here; its own retry has to find the mended file.
    ASSERT_TRUE(waitingIs(sender, 0));
    EXPECT_FALSE(sender.state().refused);
    EXPECT_EQ(serverAnswers(), once(given));
}

TEST_F(ClassAnswerSenderTest, SkewedClocksKeepTheirOwnTimeAndTheServersTimeOfReceipt)
{
    struct Pc {
        const char* name;
        qint64 skewSeconds;
    };
    const Pc pcs[] = { { "ahead", 3 * 3600 }, { "behind", -2 * 86400 } };
    // Taken from the server's clock, like the upper bound later, so the PC's clock plays no part
    // in the comparison.
    const QDateTime serverBefore = [&] {
        QSqlQuery now = server.superuserQuery(u"SELECT now()"_s);
        return now.next() ? now.value(0).toDateTime() : QDateTime();
    }();
    QMap<QUuid, QDateTime> givenAt;
    for (const Pc& pc : pcs) {
        PracticeRecord record(recordPath(QString::fromLatin1(pc.name)));
        const QMap<QString, qint64> child = prepareRecord(record);
        const QDateTime clock = QDateTime::currentDateTimeUtc().addSecs(pc.skewSeconds);
        const QList<QUuid> ids = answer(record, child[u"Lena"_s], 3, clock);
        // Repeats the step of one millisecond that answer() adds to each time.
        for (int i = 0; i < ids.size(); ++i)
            givenAt[ids[i]] = clock.addMSecs(i);
        ClassAnswerSender sender(record.filePath(), config(), QString::fromLatin1(pc.name), QuickRetries);
        ASSERT_TRUE(waitingIs(sender, 0)) << pc.name;
    }
    QSqlQuery stored = server.superuserQuery(
        u"SELECT id, extract(epoch FROM answered_at) * 1000, received_at, now() FROM zumo.answers"_s);
    int rows = 0;
    while (stored.next()) {
        ++rows;
        const QUuid id = stored.value(0).toUuid();
        ASSERT_TRUE(givenAt.contains(id));
        // The epoch arrives as seconds with a fraction, so it is scaled to milliseconds and
        // rounded before the exact comparison.
        EXPECT_EQ(qRound64(stored.value(1).toDouble()), givenAt[id].toMSecsSinceEpoch());
        const QDateTime received = stored.value(2).toDateTime();
        // A receipt time copied from the PC would fail either way: three hours ahead lies after
        // the server's now(), two days behind lies before serverBefore.
        EXPECT_TRUE(serverBefore <= received && received <= stored.value(3).toDateTime())
            << received.toString(Qt::ISODateWithMs).toStdString();
    }
    // The loop checks nothing when no rows come back; this demands all six, three from each PC.
    EXPECT_EQ(rows, givenAt.size());
}
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Qt's processes and SQL drivers expect an application object, so it exists before the first
    // test runs.
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
