// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes answers on a thread of its own, so a slow or locked store never
// holds up the thread that gives them (the child's typing). Answers wait in
// an in-memory queue, in the order given, each with its own time; one that
// cannot be written stays at the front and is tried again when the next
// answer arrives and every few seconds, so a full disk for a while or a lock
// held by another program loses nothing while the program runs.
//
// A failing stretch begins with the first failed write after the queue was
// empty or writing worked, and ends when the queue has been written out.
#include "practicerecord.h"

#include <QMutex>
#include <QWaitCondition>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class QThread;

// One answer of one child on its way to a store.
struct QueuedAnswer {
    qint64 childId = 0;
    RecordedAnswer answer;
};

// Where an AnswerWriter puts its answers, one at a time, always on the
// writer's own thread: the practice record, later a class server.
class AnswerSink {
public:
    virtual ~AnswerSink() = default;
    // Makes the store ready; false: not now, tried again before the next write.
    virtual bool open() = 0;
    // Stores one answer; false: not stored, it is tried again later.
    virtual bool write(const QueuedAnswer& answer) = 0;
    // Lets go of the store when the writer ends.
    virtual void close() = 0;
};

class AnswerWriter {
public:
    struct State {
        bool failing = false;
        // Answers given but not yet written.
        int unwritten = 0;
        // Counts the failing stretches since the start: a new number is a
        // new stretch to tell of.
        int failingStretch = 0;
    };

    explicit AnswerWriter(
        std::unique_ptr<AnswerSink> sink, std::chrono::milliseconds retryInterval = std::chrono::seconds(3));
    // Tries once more to write what is queued, then ends the thread.
    ~AnswerWriter();
    AnswerWriter(const AnswerWriter&) = delete;
    AnswerWriter& operator=(const AnswerWriter&) = delete;

    // Queues the answer and returns at once.
    void enqueue(const QueuedAnswer& answer);
    State state() const;
    // Called on the writer's thread each time a failing stretch begins or ends.
    void setStateChanged(std::function<void()> handler);
    // Called on the writer's thread after each answer the sink has stored.
    void setWritten(std::function<void()> handler);
    // Blocks until every answer queued before the call has been written or a
    // write has failed since: what a reader of the store then sees is settled.
    void waitUntilTried();

private:
    void run();
    quint64 settled() const;

    std::unique_ptr<AnswerSink> sink;
    std::chrono::milliseconds retryInterval;
    std::unique_ptr<QThread> thread;
    mutable QMutex mutex;
    QWaitCondition work;
    QWaitCondition tried;
    std::deque<QueuedAnswer> queue;
    std::function<void()> stateChanged;
    std::function<void()> written;
    // Answers queued since the start, those written, and how many had been
    // queued when a write last failed: all of those are settled for now.
    quint64 queuedCount = 0;
    quint64 writtenCount = 0;
    quint64 failedFrontier = 0;
    bool failing = false;
    int failingStretch = 0;
    bool stopping = false;
};
