// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records the settled tasks of the running program: opens the record once per
// start, appends each answer for the current child (the default child when
// nobody is set up) and keeps what went wrong until the application has told
// the user, once per start, that it works on without recording.
#include "practicerecord.h"

#include <QString>
#include <memory>

class PracticeRecorder {
public:
    explicit PracticeRecorder(const QString& filePath);

    // Opens the record; a second call after a failure tries no more, so the
    // user hears of a broken record once.
    RecordOpen open();
    bool isOpen() const { return answers.isOpen(); }
    PracticeRecord& record() { return answers; }
    const PracticeRecord& record() const { return answers; }

    // Appends the answer for the current child; false when nothing was
    // recorded (the record is closed or the write failed).
    bool append(const RecordedAnswer& answer);

    // True once after the first failure of this start (opening or writing),
    // then false: the caller shows its one message.
    bool takeFailureToReport();
    // The record was written by a newer version and is left alone.
    bool isOfNewerVersion() const { return newerVersion; }
    // The damaged file moved aside at opening, to be told once; empty if none.
    QString takeMovedAside();

private:
    PracticeRecord answers;
    bool tried = false;
    bool failed = false;
    bool failureReported = false;
    bool newerVersion = false;
    QString movedAside;
};
