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

// A record of 100,000 answers of one child, over half a year (or `count`
// answers, `secondsApart`, ending before today), written in one transaction
// so the set-up does not dominate.
struct LongRecord {
    QTemporaryDir folder;
    PracticeRecord record { folder.filePath(QStringLiteral("fortschritt.sqlite")) };
    qint64 child = 0;

    explicit LongRecord(int count = 100000, int secondsApart = 150)
    {
        if (record.open() != RecordOpen::Opened)
            return;
        child = *record.addChild(QStringLiteral("Anna"));
        record.setCurrentChild(child);
        QRandomGenerator random(11);
        const QDateTime start = QDateTime(Today, QTime(8, 0)).addSecs(-qint64(count) * secondsApart);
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
            const RecordedAnswer answer = someAnswer(random, start.addSecs(qint64(i) * secondsApart));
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
void openTheMapDialogOf(benchmark::State& state, LongRecord& fixture)
{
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

void openTheMapDialogOver100000Answers(benchmark::State& state)
{
    LongRecord fixture;
    openTheMapDialogOf(state, fixture);
}
BENCHMARK(openTheMapDialogOver100000Answers)->Unit(benchmark::kMillisecond);

// The same over records of 10^3 to 10^6 answers, some 300 a day (10^6 answers
// are nine years): opening the map should cost the same at every size.
void openTheMapDialog(benchmark::State& state)
{
    LongRecord fixture(int(state.range(0)), 288);
    openTheMapDialogOf(state, fixture);
}
BENCHMARK(openTheMapDialog)
    ->ArgName("answers")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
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
