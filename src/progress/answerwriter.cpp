// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerwriter.h"

#include <QDeadlineTimer>
#include <QThread>

AnswerWriter::AnswerWriter(std::unique_ptr<AnswerSink> answerSink, std::chrono::milliseconds retry)
    : sink(std::move(answerSink))
    , retryInterval(retry)
    , thread(QThread::create([this] { run(); }))
{
    thread->start();
}

AnswerWriter::~AnswerWriter()
{
    {
        QMutexLocker lock(&mutex);
        stopping = true;
        work.wakeAll();
    }
    thread->wait();
}

void AnswerWriter::enqueue(const QueuedAnswer& answer)
{
    QMutexLocker lock(&mutex);
    queue.push_back(answer);
    ++queuedCount;
    work.wakeAll();
}

AnswerWriter::State AnswerWriter::state() const
{
    QMutexLocker lock(&mutex);
    return State { failing, int(queue.size()), failingStretch };
}

void AnswerWriter::setStateChanged(std::function<void()> handler)
{
    QMutexLocker lock(&mutex);
    stateChanged = std::move(handler);
}

void AnswerWriter::setWritten(std::function<void()> handler)
{
    QMutexLocker lock(&mutex);
    written = std::move(handler);
}

void AnswerWriter::waitUntilTried()
{
    QMutexLocker lock(&mutex);
    const quint64 target = queuedCount;
    while (settled() < target)
        tried.wait(&mutex);
}

quint64 AnswerWriter::settled() const
{
    return std::max(writtenCount, failedFrontier);
}

void AnswerWriter::run()
{
    bool open = false;
    QMutexLocker lock(&mutex);
    while (true) {
        if (queue.empty()) {
            if (stopping)
                break;
            work.wait(&mutex);
            continue;
        }
        if (failing && !stopping && settled() == queuedCount) {
            // Wait for the next answer or the next retry, whichever is first.
            work.wait(&mutex, QDeadlineTimer(retryInterval));
            if (stopping)
                break;
        }
        const QueuedAnswer next = queue.front();
        const quint64 queuedBefore = queuedCount;
        lock.unlock();
        if (!open)
            open = sink->open();
        const bool stored = open && sink->write(next);
        lock.relock();
        const bool wasFailing = failing;
        if (stored) {
            queue.pop_front();
            ++writtenCount;
            failing = failing && !queue.empty();
        } else {
            // Everything queued so far waits behind this one.
            failedFrontier = queuedBefore;
            if (!failing)
                ++failingStretch;
            failing = true;
        }
        // The news goes out before a waiter wakes, so one that waited for
        // this write finds it already posted.
        const std::function<void()> stateHandler = wasFailing != failing ? stateChanged : nullptr;
        const std::function<void()> writtenHandler = stored ? written : nullptr;
        if (stateHandler || writtenHandler) {
            lock.unlock();
            if (stateHandler)
                stateHandler();
            if (writtenHandler)
                writtenHandler();
            lock.relock();
        }
        tried.wakeAll();
        if (!stored && stopping)
            break;
    }
    // What could not be written now is lost with the program; the owner told
    // of it while the stretch lasted.
    failedFrontier = queuedCount;
    tried.wakeAll();
    lock.unlock();
    if (open)
        sink->close();
}
