// SPDX-License-Identifier: GPL-3.0-or-later
// The class server under a computer room's load, on a PostgreSQL server of
// the benchmark's own (127.0.0.1, as the tests start it):
// - thirtyPcsSendAHundredAnswersEach: 30 PCs, each on a thread with its own
//   connection (opened beforehand), send 100 answers at the same moment, as
//   one transaction per answer (a PC sending each answer as it is given) or
//   per batch of 10 or 100 (a PC catching up); answers per second, counted
//   from the moment all 30 start until the last has committed.
// - teacherViewReadsTheClass: the teacher's view reading a class of 30
//   children with 10^5 answers (connecting, the query, every child's map).
// The server keeps every answer sent, so later runs insert into a growing
// table, as a school's server does.
#include "classroom/teachersession.h"

#include "postgresserver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int PcCount = 30;
constexpr int AnswersPerPc = 100;
constexpr int ChildrenInClass = 30;
constexpr int AnswersOfTheClass = 100000;

// The server with class 3b of 30 children, and one with 10^5 answers.
struct Servers {
    // Every commit on the disk, as a school's server keeps them.
    TestPostgresServer server { TestPostgresServer::Durability::SyncedToDisk };
    QTemporaryDir home;
    ClassServerConfig pc;
    QList<QUuid> children;
    QString failure;

    Servers()
    {
        if (!server.skipReason().isEmpty() || !server.isRunning()) {
            failure = server.skipReason().isEmpty() ? server.failure() : server.skipReason();
            return;
        }
        if (!server.setUpClass(u"3b"_s, u"pc_3b"_s, u"pc-3b"_s, u"lehrer_3b"_s, u"lehrer-3b"_s)
            || !server.setUpClass(u"4a"_s, u"pc_4a"_s, u"pc-4a"_s, u"lehrer_4a"_s, u"lehrer-4a"_s)
            || !server.writePassFile(home.filePath(u"pgpass"_s))) {
            failure = server.failure();
            return;
        }
        qputenv("PGPASSFILE", home.filePath(u"pgpass"_s).toLocal8Bit());
        // Class 3b's children answer in the send benchmark; class 4a's hold
        // 10^5 answers over the last 60 days, a quarter of them divisions.
        QSqlQuery made = server.superuserQuery(uR"(
INSERT INTO zumo.children (class_id, name, name_key)
    SELECT c.id, 'Kind ' || n, 'kind ' || n FROM zumo.classes c, generate_series(1, %1) n;
INSERT INTO zumo.answers (id, class_id, child_id, operation, row_number, number, result, milliseconds,
        answered_at)
    SELECT gen_random_uuid(), k.class_id, k.id, (mod(a, 4) = 0)::int, 1 + mod(a * 13, 10),
        1 + mod(a * 7, CASE WHEN mod(a, 4) = 0 THEN 9 ELSE 10 END), CASE WHEN random() < 0.8 THEN 0 ELSE 1 END,
        1000 + (random() * 5000)::int,
        now() - random() * interval '60 days'
    FROM generate_series(1, %2) a
    JOIN LATERAL (SELECT * FROM zumo.children WHERE class_id = (SELECT id FROM zumo.classes WHERE name = '4a')
        OFFSET mod(a, %1) LIMIT 1) k ON true;
ANALYZE;
SELECT id FROM zumo.children WHERE class_id = (SELECT id FROM zumo.classes WHERE name = '3b'))"_s
                                                   .arg(ChildrenInClass)
                                                   .arg(AnswersOfTheClass));
        if (made.lastError().type() != QSqlError::NoError) {
            failure = made.lastError().text();
            return;
        }
        while (made.next())
            children.append(made.value(0).toUuid());
        pc = ClassServerConfig { server.connectionString() + u" user=pc_3b"_s, {}, false };
    }
};

Servers& servers()
{
    static Servers made;
    return made;
}

// The sender's statement for a batch of `count` answers: answers of a child
// the class no longer has are dropped, an id the server has is ignored.
QString batchStatement(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << u"(?::uuid, ?::uuid, ?::smallint, ?::smallint, ?::smallint, ?::smallint, ?::integer, "
                "?::timestamptz, ?)"_s;
    return uR"(INSERT INTO zumo.answers (id, child_id, operation, row_number, number, result, milliseconds,
    answered_at, pc)
SELECT a.* FROM (VALUES %1) AS a (id, child_id, operation, row_number, number, result, milliseconds,
    answered_at, pc)
WHERE EXISTS (SELECT 1 FROM zumo.children c WHERE c.id = a.child_id)
ON CONFLICT DO NOTHING)"_s.arg(rows.join(u",\n"_s));
}

// One PC: its connection, then at the start signal its answers in batches.
void sendAsOnePc(int pc, int batchSize, std::latch& ready, std::latch& start, std::atomic<int>& failures)
{
    const QString name = u"pc-%1"_s.arg(pc);
    {
        const ClassConnection connection = openClassDatabase(servers().pc, name);
        QSqlDatabase db = connection.database();
        QSqlQuery query(db);
        const bool prepared = connection.isReady() && query.prepare(batchStatement(batchSize));
        ready.count_down();
        start.wait();
        const QUuid child = servers().children.value(pc % servers().children.size());
        for (int sent = 0; prepared && sent < AnswersPerPc; sent += batchSize) {
            db.transaction();
            for (int i = 0; i < batchSize; ++i) {
                query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
                query.addBindValue(child.toString(QUuid::WithoutBraces));
                query.addBindValue(0);
                query.addBindValue(1 + (sent + i) % 10);
                query.addBindValue(1 + i % 10);
                query.addBindValue(1);
                query.addBindValue(2000);
                query.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
                query.addBindValue(name);
            }
            if (!query.exec() || !db.commit())
                failures.fetch_add(1);
        }
        if (!prepared)
            failures.fetch_add(1);
    }
    closeClassDatabase(name);
}

void thirtyPcsSendAHundredAnswersEach(benchmark::State& state)
{
    if (!servers().failure.isEmpty()) {
        state.SkipWithError(servers().failure.toStdString().c_str());
        return;
    }
    const int batchSize = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::latch ready(PcCount);
        std::latch start(1);
        std::atomic<int> failures = 0;
        std::vector<std::thread> pcs;
        for (int pc = 0; pc < PcCount; ++pc)
            pcs.emplace_back(
                sendAsOnePc, pc, batchSize, std::ref(ready), std::ref(start), std::ref(failures));
        ready.wait();
        const auto begin = std::chrono::steady_clock::now();
        start.count_down();
        for (std::thread& pc : pcs)
            pc.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        if (failures > 0) {
            state.SkipWithError("a PC's batch failed");
            return;
        }
    }
    state.counters["answers/s"] = benchmark::Counter(
        static_cast<double>(PcCount * AnswersPerPc) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(thirtyPcsSendAHundredAnswersEach)
    ->ArgName("answers per transaction")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void teacherViewReadsTheClass(benchmark::State& state)
{
    if (!servers().failure.isEmpty()) {
        state.SkipWithError(servers().failure.toStdString().c_str());
        return;
    }
    const TeacherSession teacher(
        ClassServerConfig { servers().server.connectionString(), {}, false }, u"lehrer_4a"_s, u"lehrer-4a"_s);
    for (auto _ : state) {
        const ClassReading reading = teacher.read(QDate::currentDate());
        if (reading.status != ClassServerStatus::Ready || reading.record.answerCount() != AnswersOfTheClass) {
            state.SkipWithError(
                ("the class was not read whole (" + std::to_string(reading.record.answerCount())
                    + " answers): " + reading.message.toStdString())
                    .c_str());
            return;
        }
        benchmark::DoNotOptimize(reading.record.children().size());
    }
}
BENCHMARK(teacherViewReadsTheClass)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
