// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice record of the running program. While recording is on, every
// settled task of an exercise run arrives here and is queued for the child
// practising now; the recorder's writer thread stores it, so the child's
// typing never waits for the file. The record opens when it is first needed;
// a damaged file moved aside and a record that cannot be used are told once,
// answers that cannot be written once each time writing starts to fail, over
// the main window, never in the middle of a run.
// After a run, a row that its answers made sure as a whole for the first
// time is celebrated.
#include "exercise/answerobserver.h"
#include "progress/rowcelebration.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <set>

class DialogRunner;
class PracticeRecorder;
class Settings;
class SoundPlayer;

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

    // Asked before a run when two or more children are set up and none of
    // them is chosen; answers true when a child has been chosen.
    void setWhoPractisesQuestion(std::function<bool()> ask);
    // True when answers have a child to go to now: fewer than two are set
    // up, or one was chosen since the start; otherwise the question is asked
    // first (Escape keeps the child chosen before, if any). With children
    // from the class: when a child of the class was chosen in this program,
    // asking first.
    bool settleWhoPractises();
    // The observer for a run about to start: this one while recording is on,
    // the record can be used and it is known who practises (asking, if need
    // be), otherwise none: no answer goes to a child nobody chose.
    AnswerObserver* observerForRun();
    // The child practising now, when the record tells children apart (two or
    // more set up, one chosen, recording on); otherwise empty.
    QString childShown() const;
    // `caption` with " – " and the child of childShown(), when there is one.
    QString captionWithChild(const QString& caption) const;
    // After a run or a view of the record: damage found (the file then goes
    // aside for a fresh one) and a failed write are told now, never in the
    // child's way.
    bool reportFailure();
    // Between runs, writing that has just started to fail is told at once.
    void writingChanged();
    // After a run (and its reward): each row the run made sure as a whole for
    // the first time is celebrated, one after the other.
    void celebrateSureRows(DialogRunner& dialogs, const Settings& settings, SoundPlayer& sound);
    // Opens the record once per start and tells, once, what went wrong; true
    // when the record can be used. `told`: a message was shown just now.
    bool open(bool* told = nullptr);
    // The record for a command that needs it; when it cannot be opened the
    // user is told why (once for the start, then each time asked).
    bool isAtHand();

    void taskAnswered(const AnsweredTask& task) override;

private:
    void noticeDamage();
    bool tellMovedAside();
    bool tellFailure();

    // The writer thread's news arrives through this object's event queue;
    // it is declared first so it outlives the recorder and its thread.
    QObject receiver;
    std::unique_ptr<PracticeRecorder> practiceRecorder;
    QString messageCaption;
    QPointer<QWidget> window;
    std::function<bool()> askWhoPractises;
    bool askedSinceStart = false;
    bool on;
    bool runActive = false;
    // The rows answered since the last celebrateSureRows().
    std::set<FactRow> rowsOfRun;
};
