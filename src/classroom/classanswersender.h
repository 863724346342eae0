// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sends the answers of the class outbox (see PracticeRecord) to the class
// server, on a thread of its own with its own connections to the record and
// to the server, so the child's typing never waits for the network. Each
// round reads the oldest waiting answers, inserts them in one transaction
// (an id the server has already is ignored, an answer of a child the class no
// longer has is dropped), and takes them out of the outbox only after the
// server's commit: a round cut short anywhere is sent again whole, and
// nothing is doubled. A written answer wakes the sender; after a failure it
// tries again after 1 s, then twice as long each time up to a minute. What
// is still in the outbox at the end is sent after the next start.
//
// A refusal (wrong password, no rights) begins a refused stretch, which ends
// when a round succeeds; the owner tells the user once per stretch.
#include "settings/classserverconfig.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDeadlineTimer;

class ClassAnswerSender {
public:
    struct Timing {
        std::chrono::milliseconds firstRetry = std::chrono::seconds(1);
        std::chrono::milliseconds longestRetry = std::chrono::seconds(60);
        // How long the end waits for a round under way before it leaves it.
        std::chrono::milliseconds lastTry = std::chrono::milliseconds(1500);
        int answersPerRound = 200;
    };
    struct State {
        // Answers in the outbox as last counted; nothing before the first count.
        std::optional<int> waiting;
        // Answers the server has committed since the start (those it already
        // had, or of children it no longer has, included).
        int sent = 0;
        // Rounds that failed one after the other since the last that went.
        int failedRounds = 0;
        // Counts the refused stretches since the start: a new number is a new
        // stretch to tell of.
        int refusedStretch = 0;
        bool refused = false;
        // libpq's or the server's text of the refusal.
        QString refusal;
    };

    // `pcName` goes with each answer, so the class can tell its computers apart.
    ClassAnswerSender(QString recordPath, ClassServerConfig config, QString pcName, Timing timing);
    ClassAnswerSender(QString recordPath, ClassServerConfig config);
    // Gives a round under way a short time to end, then ends without waiting
    // for a server that does not answer.
    ~ClassAnswerSender();
    ClassAnswerSender(const ClassAnswerSender&) = delete;
    ClassAnswerSender& operator=(const ClassAnswerSender&) = delete;

    // New answers are in the outbox; returns at once.
    void wake();
    State state() const;
    // Called on the sender's thread when the count or the refusal changes.
    void setStateChanged(std::function<void()> handler);
    // Blocks until `reached` holds for the state or the deadline has passed;
    // whether it holds.
    bool waitFor(const std::function<bool(const State&)>& reached, QDeadlineTimer deadline) const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};
