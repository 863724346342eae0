// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records the settled tasks of the running program: opens the record once per
// start, takes each answer for the current child (the default child when
// nobody is set up) and hands it to an AnswerWriter, which writes it on its
// own thread over a connection of its own. The record here serves the
// program's reads and the children; it leaves folding the write-ahead log
// into the file to the writer's connection.
//
// What went wrong is kept until the application tells the user: a record
// that cannot be opened once per start, answers that cannot be written once
// per failing stretch.
#include "practicerecord.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class AnswerWriter;

class PracticeRecorder {
public:
    explicit PracticeRecorder(const QString& filePath);
    ~PracticeRecorder();
    PracticeRecorder(const PracticeRecorder&) = delete;
    PracticeRecorder& operator=(const PracticeRecorder&) = delete;

    // Opens the record; a second call after a failure tries no more, so the
    // user hears of a broken record once.
    RecordOpen open();
    bool isOpen() const { return answers.isOpen(); }
    PracticeRecord& record() { return answers; }
    const PracticeRecord& record() const { return answers; }

    // Queues the answer for the current child and returns at once; false when
    // it cannot be recorded at all (the record is closed, nobody to credit).
    // An answer without an id gets its id here, once.
    bool append(const RecordedAnswer& answer);
    // Blocks until every answer given so far has been written or has failed.
    void waitUntilWritten();
    // Called on the writer's thread when a failing stretch begins or ends.
    void setWritingChanged(std::function<void()> handler);
    // Called on the writer's thread after each answer stored in the record.
    void setAnswerWritten(std::function<void()> handler);

    // A read here or a write on the writer's thread found the file damaged.
    bool damageFound() const;
    // Ends the writer, moves the damaged file aside and begins a fresh record
    // with a new writer; takeMovedAside() then tells where the file went.
    RecordOpen startAfresh();

    // True once after the record failed to open in this start, then false:
    // the caller shows its one message.
    bool takeFailureToReport();
    // While writing fails and the stretch has not been told yet: how many
    // answers wait unwritten; then nothing until the next stretch.
    std::optional<int> takeUnwrittenToReport();
    // The record was written by a newer version and is left alone.
    bool isOfNewerVersion() const { return newerVersion; }
    // The damaged file moved aside at opening, to be told once; empty if none.
    QString takeMovedAside();

private:
    void startWriter();

    PracticeRecord answers;
    std::shared_ptr<std::atomic<bool>> writeDamage;
    std::unique_ptr<AnswerWriter> writer;
    std::function<void()> writingChanged;
    std::function<void()> answerWritten;
    bool tried = false;
    bool failed = false;
    bool failureReported = false;
    bool newerVersion = false;
    int toldStretch = 0;
    QString movedAside;
};
