// SPDX-License-Identifier: GPL-3.0-or-later
// Recording one answer (on the GUI thread, so it must stay far below a
// millisecond) and opening the mastery map over a long record.
#include "progress/masterymapdialog.h"
#include "progress/practicerecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {
const QDate Today(2026, 5, 13);

RecordedAnswer someAnswer(QRandomGenerator& random, const QDateTime& time)
{
    const auto kind = random.bounded(2) ? Operation::Division : Operation::Multiplication;
    const int number = 1 + int(random.bounded(kind == Operation::Division ? 9 : 10));
    const auto result = static_cast<Outcome>(random.bounded(10) < 8 ? 0 : 1 + random.bounded(2));
    return RecordedAnswer { Fact { kind, 1 + int(random.bounded(12)), number }, result,
        int(500 + random.bounded(5000)), time };
}

// One answer as the running program records it: for the current child, in a
// transaction of its own, into a record that already holds many answers.
void recordOneAnswer(benchmark::State& state)
{
    QTemporaryDir folder;
    PracticeRecorder recorder(folder.filePath(QStringLiteral("fortschritt.sqlite")));
    if (recorder.open() != RecordOpen::Opened) {
        state.SkipWithError("record did not open");
        return;
    }
    QRandomGenerator random(7);
    QDateTime time(Today.addDays(-200), QTime(16, 0));
    for (int i = 0; i < 10000; ++i)
        recorder.append(someAnswer(random, time.addSecs(i * 7)));
    for (auto _ : state) {
        time = time.addSecs(5);
        if (!recorder.append(someAnswer(random, time)))
            state.SkipWithError("append failed");
    }
}
BENCHMARK(recordOneAnswer)->Unit(benchmark::kMicrosecond);

// A record of 100,000 answers (or `count`) of one child, 150 s apart,
// written in one transaction so the set-up does not dominate.
struct LongRecord {
    QTemporaryDir folder;
    PracticeRecord record { folder.filePath(QStringLiteral("fortschritt.sqlite")) };
    qint64 child = 0;

    explicit LongRecord(int count = 100000)
    {
        if (record.open() != RecordOpen::Opened)
            return;
        child = *record.addChild(QStringLiteral("Anna"));
        record.setCurrentChild(child);
        QRandomGenerator random(11);
        const QDateTime start(Today.addDays(-180), QTime(8, 0));
        // Appending is one transaction per answer; filling directly keeps the
        // set-up short. The rows go in as into an older record, whose
        // schedules are made from the answers when it is opened again.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
        db.setDatabaseName(record.filePath());
        db.open();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "INSERT INTO answers (child, time, kind, row, number, result, ms) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < count; ++i) {
            const RecordedAnswer answer = someAnswer(random, start.addSecs(i * 150));
            insert.addBindValue(child);
            insert.addBindValue(answer.time.toMSecsSinceEpoch());
            insert.addBindValue(int(answer.fact.operation));
            insert.addBindValue(answer.fact.row);
            insert.addBindValue(answer.fact.number);
            insert.addBindValue(int(answer.result));
            insert.addBindValue(answer.milliseconds);
            insert.exec();
        }
        insert.finish();
        QSqlQuery older(db);
        for (const char* statement : { "DROP TABLE fact_schedule", "DROP TABLE sure_changes",
                 "UPDATE schema_version SET version = 3" })
            older.exec(QString::fromLatin1(statement));
        db.commit();
        older.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
        if (record.open() != RecordOpen::Opened)
            child = 0;
    }
};

void readTheMapOf100000Answers(benchmark::State& state)
{
    LongRecord fixture;
    if (fixture.child == 0 || fixture.record.answers(fixture.child).size() != 100000) {
        state.SkipWithError("record not filled");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MasteryMap::read(fixture.record, fixture.child, Today));
}
BENCHMARK(readTheMapOf100000Answers)->Unit(benchmark::kMillisecond);

// The map's summaries alone; and every answer, as the CSV export reads them.
void readFactSummariesOf100000Answers(benchmark::State& state)
{
    LongRecord fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.record.factSummaries(fixture.child, Today));
}
BENCHMARK(readFactSummariesOf100000Answers)->Unit(benchmark::kMillisecond);

void readAll100000Answers(benchmark::State& state)
{
    LongRecord fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.record.answers(fixture.child));
}
BENCHMARK(readAll100000Answers)->Unit(benchmark::kMillisecond);

// What a parent waits for: the dialog built and painted.
void openTheMapDialogOver100000Answers(benchmark::State& state)
{
    LongRecord fixture;
    if (fixture.child == 0) {
        state.SkipWithError("record not filled");
        return;
    }
    for (auto _ : state) {
        MasteryMapDialog dialog(fixture.record, Today);
        dialog.adjustSize();
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(openTheMapDialogOver100000Answers)->Unit(benchmark::kMillisecond);
// Runs `statement` over a connection of its own, beside the record's.
void execBeside(const QString& path, const QString& statement)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-side"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.exec(statement);
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-side"));
}

// The file's bytes per answer once the write-ahead log is folded in.
double bytesPerAnswer(const QString& path, int answers)
{
    execBeside(path, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return double(QFileInfo(path).size()) / answers;
}

// The median, the 99th percentile and the largest of the times, in µs.
void reportSpread(benchmark::State& state, const QString& name, std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto at = [&](double share) {
        return double(nanoseconds[std::min(nanoseconds.size() - 1, size_t(share * nanoseconds.size()))])
            / 1000;
    };
    state.counters[(name + QStringLiteral("_p50_us")).toStdString()] = at(0.5);
    state.counters[(name + QStringLiteral("_p99_us")).toStdString()] = at(0.99);
    state.counters[(name + QStringLiteral("_max_us")).toStdString()] = double(nanoseconds.back()) / 1000;
}

// A child's years: 10^6 answers. What one more answer costs the GUI thread
// (PracticeRecorder::append queues it) and the writer's thread (the write
// with its transaction, its fact's schedule and, now and then, a
// checkpoint); and the file's size per answer, with and without the index by
// fact and id that the schema no longer keeps.
void oneAnswerIntoAMillion(benchmark::State& state)
{
    constexpr int Answers = 1000000;
    constexpr int Timed = 3000;
    LongRecord fixture(Answers);
    if (fixture.child == 0) {
        state.SkipWithError("record not filled");
        return;
    }
    const QString path = fixture.record.filePath();
    QRandomGenerator random(13);
    QDateTime time(Today, QTime(7, 0));
    for (auto _ : state) {
        std::vector<qint64> written;
        QElapsedTimer clock;
        for (int i = 0; i < Timed; ++i) {
            time = time.addSecs(3);
            const RecordedAnswer answer = someAnswer(random, time);
            clock.start();
            const bool stored = fixture.record.append(fixture.child, answer);
            written.push_back(clock.nsecsElapsed());
            if (!stored)
                state.SkipWithError("append failed");
        }
        reportSpread(state, QStringLiteral("write"), written);

        PracticeRecorder recorder(path);
        if (recorder.open() != RecordOpen::Opened) {
            state.SkipWithError("recorder did not open");
            return;
        }
        std::vector<qint64> queued;
        for (int i = 0; i < Timed; ++i) {
            time = time.addSecs(3);
            const RecordedAnswer answer = someAnswer(random, time);
            clock.start();
            recorder.append(answer);
            queued.push_back(clock.nsecsElapsed());
        }
        recorder.waitUntilWritten();
        reportSpread(state, QStringLiteral("guiCall"), queued);
    }
    const int total = Answers + 2 * Timed;
    state.counters["bytesPerAnswer"] = bytesPerAnswer(path, total);
    execBeside(
        path, QStringLiteral("CREATE INDEX answers_by_fact ON answers (child, kind, row, number, id)"));
    state.counters["bytesPerAnswerWithTheDroppedIndex"] = bytesPerAnswer(path, total);
}
BENCHMARK(oneAnswerIntoAMillion)->Unit(benchmark::kMillisecond)->Iterations(1);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
