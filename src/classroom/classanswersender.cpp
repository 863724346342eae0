// SPDX-License-Identifier: GPL-3.0-or-later
#include "classanswersender.h"

#include "classserver.h"
#include "progress/practicerecord.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QSysInfo>
#include <QVariant>
#include <QWaitCondition>
#include <algorithm>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {
// Moves answers from the practice record's outbox to the class server on a detached thread. The
// public methods only lock the shared state, set or read a field and signal; run() decides when a
// round goes, sendWhatWaits() empties the outbox batch by batch, and sendRound() writes one batch
// in one transaction. What happened comes back through publish(), which wakes waitFor() and calls
// the owner's handler. One mutex guards the state, the handler and the flags, and it is not held
// while the record or the server is at work.
QAtomicInt senderCount;

// Arrays of one column each, passed as text ("{a,b,c}"): one statement for
// any number of answers. The values are uuids, numbers and ISO times, none of
// which needs quoting inside an array.
const QString InsertAnswers = uR"(INSERT INTO zumo.answers (id, child_id, operation, row_number, number,
    result, milliseconds, answered_at, pc)
SELECT a.id, a.child_id, a.operation, a.row_number, a.number, a.result, a.milliseconds, a.answered_at, ?::text
FROM unnest(?::uuid[], ?::uuid[], ?::smallint[], ?::smallint[], ?::smallint[], ?::smallint[], ?::integer[],
    ?::timestamptz[]) AS a (id, child_id, operation, row_number, number, result, milliseconds, answered_at)
WHERE EXISTS (SELECT 1 FROM zumo.children AS c WHERE c.id = a.child_id)
ON CONFLICT DO NOTHING)"_s;

// Joins the values without quoting: "1" and "2" give "{1,2}", and an empty list gives "{}". A
// value with a comma, brace or quote in it would break the array.
QString arrayOf(const QStringList& values)
{
    return u'{' + values.join(u',') + u'}';
}

// A default one means success, so `return {}` also stands for a round that found nothing to send.
struct RoundResult {
    ClassServerStatus status = ClassServerStatus::Ready;
    QString message;
};
}

struct ClassAnswerSender::Shared {
    QString recordPath;
    ClassServerConfig config;
    QString pcName;
    Timing timing;

    mutable QMutex mutex;
    // `work` wakes the thread; `changed` goes the other way, to waitFor() and the destructor.
    QWaitCondition work;
    mutable QWaitCondition changed;
    State state;
    std::function<void()> stateChanged;
    // True from the start, so the first round goes without a wake() and sends what an earlier run
    // left behind.
    bool woken = true;
    bool stopping = false;
    bool finished = false;

    void run();
    RoundResult sendWhatWaits(PracticeRecord& record, const QString& connection, bool& connected);
    RoundResult sendRound(const QList<WaitingClassAnswer>& answers, const QString& connection);
    void publish(const std::function<void(State&)>& change);
};

ClassAnswerSender::ClassAnswerSender(
    QString recordPath, ClassServerConfig config, QString pcName, Timing timing)
    : shared(std::make_shared<Shared>())
{
    // Set before the thread exists and not changed afterwards, which is why the thread may read
    // these four without the mutex.
    shared->recordPath = std::move(recordPath);
    shared->config = std::move(config);
    shared->pcName = std::move(pcName);
    shared->timing = timing;
    // The thread holds the shared state, so it may outlive this object when
    // the end leaves it waiting for a server.
    std::thread([state = shared] { state->run(); }).detach();
}

ClassAnswerSender::ClassAnswerSender(QString recordPath, ClassServerConfig config)
    : ClassAnswerSender(std::move(recordPath), std::move(config), QSysInfo::machineHostName(), Timing())
{
}

ClassAnswerSender::~ClassAnswerSender()
{
    QMutexLocker lock(&shared->mutex);
    shared->stopping = true;
    // publish() copies the handler under this same mutex, so a publish that begins later finds
    // none to call.
    shared->stateChanged = nullptr;
    shared->work.wakeAll();
    // One deadline for the whole wait: publish() signals `changed` too, and after such a wake the
    // loop goes on with only the time that is left.
    const QDeadlineTimer deadline(shared->timing.lastTry);
    while (!shared->finished)
        if (!shared->changed.wait(&shared->mutex, deadline))
            break;
}

// The flag outlasts the signal. A wake during a round is found when the thread next looks, and
// several wakes before that make a single round.
void ClassAnswerSender::wake()
{
    QMutexLocker lock(&shared->mutex);
    shared->woken = true;
    shared->work.wakeAll();
}

ClassAnswerSender::State ClassAnswerSender::state() const
{
    QMutexLocker lock(&shared->mutex);
    return shared->state;
}

void ClassAnswerSender::setStateChanged(std::function<void()> handler)
{
    QMutexLocker lock(&shared->mutex);
    shared->stateChanged = std::move(handler);
}

// `reached` runs with the mutex held, so it must not call this sender's own methods: the mutex is
// not recursive and the call would deadlock.
bool ClassAnswerSender::waitFor(
    const std::function<bool(const State&)>& reached, QDeadlineTimer deadline) const
{
    QMutexLocker lock(&shared->mutex);
    while (!reached(shared->state))
        if (!shared->changed.wait(&shared->mutex, deadline))
            return reached(shared->state);
    return true;
}

// Takes the mutex itself, so callers must have released it. The change is made on a copy to
// compare old and new state.
void ClassAnswerSender::Shared::publish(const std::function<void(State&)>& change)
{
    QMutexLocker lock(&mutex);
    State next = state;
    change(next);
    // A change of only `sent` or `failedRounds` still wakes waitFor() but does not call the
    // handler.
    const bool news = next.waiting != state.waiting || next.refused != state.refused
        || next.refusedStretch != state.refusedStretch;
    state = next;
    changed.wakeAll();
    // Copied under the mutex but called without it, so the handler may call state() or wake().
    const std::function<void()> handler = news ? stateChanged : nullptr;
    lock.unlock();
    if (handler)
        handler();
}

void ClassAnswerSender::Shared::run()
{
    // Qt keeps connections by name for the whole process, so a sender left behind at its end and
    // the next one must not share a name.
    const QString connection = u"zumo-class-sender-%1"_s.arg(senderCount.fetchAndAddRelaxed(1));
    bool connected = false;
    {
        // Made on this thread, since Qt lets an SQL connection be used only by the thread that
        // created it. The block destroys it before `finished` is announced.
        PracticeRecord record(recordPath);
        // The program's own connection checked the file when it opened it.
        record.setCheckTimeLimit(0);
        bool recordOpen = false;
        // Zero means the last round went well; any other value is the pause after a failure.
        std::chrono::milliseconds retry { 0 };
        QDeadlineTimer nextTry;
        QMutexLocker lock(&mutex);
        while (true) {
            // At the end one last round goes, when answers came since the
            // last one and the server did not just fail.
            if (stopping && (!woken || retry.count() > 0))
                break;
            if (!stopping && retry.count() > 0 && !nextTry.hasExpired()) {
                // After a failure only the retry's time sends; a wake only
                // counts the outbox again, for the mark.
                if (!woken)
                    work.wait(&mutex, nextTry);
                // A wait that timed out leaves `woken` false and returns to the top, where the
                // expired `nextTry` lets a round go.
                if (stopping || !woken)
                    continue;
                woken = false;
                lock.unlock();
                if (recordOpen) {
                    const std::optional<int> count = record.waitingClassAnswerCount();
                    if (count)
                        publish([&](State& s) { s.waiting = *count; });
                }
                lock.relock();
                continue;
            }
            if (!stopping && retry.count() == 0 && !woken) {
                work.wait(&mutex);
                continue;
            }
            // Cleared before the round, not after it: a wake() that comes meanwhile sets it again
            // and brings another round.
            woken = false;
            lock.unlock();
            RoundResult result;
            if (!recordOpen)
                recordOpen = record.open() != RecordOpen::Failed && record.isOpen();
            if (recordOpen)
                result = sendWhatWaits(record, connection, connected);
            else
                result = { ClassServerStatus::Unreachable, record.lastError() };
            lock.relock();
            if (result.status == ClassServerStatus::Ready) {
                retry = std::chrono::milliseconds(0);
                continue;
            }
            // With the default timing the pauses are 1, 2, 4, 8, 16 and 32 s, then 60 s, because
            // 64 is cut to the longest retry.
            retry = retry.count() == 0 ? timing.firstRetry : std::min(retry * 2, timing.longestRetry);
            nextTry = QDeadlineTimer(retry);
            lock.unlock();
            publish([&](State& s) {
                ++s.failedRounds;
                if (result.status != ClassServerStatus::Refused)
                    return;
                // Only the step from not refused to refused opens a new stretch. An unreachable
                // server in between returns above and leaves the stretch open.
                if (!s.refused)
                    ++s.refusedStretch;
                s.refused = true;
                s.refusal = result.message;
            });
            lock.relock();
        }
    }
    // A round that went well leaves the connection open for the next one, so the thread that
    // opened it closes it here.
    if (connected)
        closeClassDatabase(connection);
    QMutexLocker lock(&mutex);
    finished = true;
    changed.wakeAll();
}

// Goes on until the outbox is empty: 450 waiting answers at 200 a batch go as 200, 200 and 50, and
// the next, empty read ends it. `connected` belongs to run(), so the connection carries over from
// round to round.
RoundResult ClassAnswerSender::Shared::sendWhatWaits(
    PracticeRecord& record, const QString& connection, bool& connected)
{
    while (true) {
        // Counted before each batch: answers keep coming while it is sent.
        const std::optional<int> count = record.waitingClassAnswerCount();
        if (!count)
            return { ClassServerStatus::Unreachable, record.lastError() };
        publish([&](State& s) { s.waiting = *count; });
        const QList<WaitingClassAnswer> waiting = record.waitingClassAnswers(timing.answersPerRound);
        if (waiting.isEmpty())
            return {};
        // Opened only when there is something to send; an empty outbox needs no server.
        if (!connected) {
            const ClassConnection opened = openClassDatabase(config, connection);
            if (!opened.isReady())
                return { opened.status, opened.message };
            connected = true;
        }
        const RoundResult sent = sendRound(waiting, connection);
        if (sent.status != ClassServerStatus::Ready) {
            closeClassDatabase(connection);
            connected = false;
            return sent;
        }
        QList<qint64> entries;
        for (const WaitingClassAnswer& answer : waiting)
            entries.append(answer.entry);
        // Should this fail, the answers go again; the server ignores them.
        if (!record.removeSentClassAnswers(entries))
            return { ClassServerStatus::Unreachable, record.lastError() };
        // One batch that went through ends both the refused stretch and the row of failures, even
        // if the next batch fails.
        publish([&](State& s) {
            s.sent += int(entries.size());
            s.failedRounds = 0;
            s.refused = false;
            s.refusal.clear();
        });
        // When the sender is ending, the batch just sent is the last; the others stay in the
        // outbox.
        QMutexLocker lock(&mutex);
        if (stopping)
            return {};
    }
}

// Turns the answers into eight lists. unnest() joins them again by position, so each list must get
// exactly one value per answer.
RoundResult ClassAnswerSender::Shared::sendRound(
    const QList<WaitingClassAnswer>& answers, const QString& connection)
{
    QStringList ids, children, operations, rows, numbers, results, milliseconds, times;
    for (const WaitingClassAnswer& waiting : answers) {
        const RecordedAnswer& answer = waiting.answer;
        ids << answer.id.toString(QUuid::WithoutBraces);
        children << waiting.classChild.toString(QUuid::WithoutBraces);
        operations << QString::number(static_cast<int>(answer.fact.operation));
        rows << QString::number(answer.fact.row);
        numbers << QString::number(answer.fact.number);
        results << QString::number(static_cast<int>(answer.result));
        milliseconds << QString::number(answer.milliseconds);
        // UTC text ends in "Z", so the server reads the same instant whatever its own time zone
        // is.
        times << answer.time.toUTC().toString(Qt::ISODateWithMs);
    }
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    const auto failed = [&](const QSqlError& error) {
        if (db.isOpen())
            db.rollback();
        return RoundResult { classifyFailure(error),
            error.databaseText().isEmpty() ? error.text() : error.databaseText() };
    };
    if (!db.transaction())
        return failed(db.lastError());
    {
        QSqlQuery insert(db);
        if (!insert.prepare(InsertAnswers))
            return failed(insert.lastError());
        // The computer's name comes first in the statement, then the columns.
        insert.bindValue(0, pcName);
        // Places 1 to 8 follow the order of the unnest() arguments; a list moved here would land
        // in another column.
        int place = 1;
        for (const QStringList* column :
            { &ids, &children, &operations, &rows, &numbers, &results, &milliseconds, &times })
            insert.bindValue(place++, arrayOf(*column));
        if (!insert.exec())
            return failed(insert.lastError());
    }
    if (!db.commit())
        return failed(db.lastError());
    return {};
}
