// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice record of the running program. While recording is on, every
// settled task of an exercise run arrives here and is written to the record
// for the child practising now. The record opens when it is first needed; a
// damaged file moved aside and a record that cannot be used are told once,
// over the main window, never in the middle of a run.
#include "exercise/answerobserver.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class PracticeRecorder;

class ProgressRecording : public AnswerObserver {
public:
    // `on`: "Fortschritt merken" as the settings have it.
    ProgressRecording(const QString& recordPath, const QString& caption, bool on);
    ~ProgressRecording() override;

    // The window the messages about the record stand over.
    void setWindow(QWidget* window);

    bool isOn() const { return on; }
    void setOn(bool recording) { on = recording; }

    PracticeRecorder& recorder() { return *practiceRecorder; }

    // The observer for a run about to start: this one while recording is on
    // and the record can be used, otherwise none.
    AnswerObserver* observerForRun();
    // After a run: a failed write is told now, never in the child's way.
    bool reportFailure();
    // Opens the record once per start and tells, once, what went wrong; true
    // when the record can be used. `told`: a message was shown just now.
    bool open(bool* told = nullptr);
    // The record for a command that needs it; when it cannot be opened the
    // user is told why (once for the start, then each time asked).
    bool isAtHand();

    void taskAnswered(const AnsweredTask& task) override;

private:
    std::unique_ptr<PracticeRecorder> practiceRecorder;
    QString messageCaption;
    QPointer<QWidget> window;
    bool on;
};
