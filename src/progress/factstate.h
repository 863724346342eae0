// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mastery rule: how surely a child knows one fact, judged from the
// child's answers to it and today's date. The answers of one day are one
// occasion; an occasion counts when the day's first answer was right at the
// first try within SureMilliseconds and no answer that day missed. Counted
// occasions must come on different days with growing gaps (ReviewDays) for a
// fact to become sure; a miss starts it over. Every fact has a due date from
// that schedule, and a sure fact whose due date has come is due again.
//
// The record (practicerecord.h) keeps every answer and, per fact, the
// FactSchedule folded from them, so the map and the practice runs ask this
// rule with a few rows per fact and never judge a fact themselves. Qt Core
// only, no widgets.
#include "facts/fact.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <span>

// The state of a fact, best first.
//  Sure:       counted occasions on SureOccasions days in a row of the
//              schedule, and not yet due again.
//  Due:        sure, but its due date has come: to be asked again.
//  AlmostSure: answered without a miss since the last one, not yet sure.
//  Practise:   the latest miss (retried or solved) is not yet made good.
//  New:        never asked.
enum class FactState { Sure, Due, AlmostSure, Practise, New };

// The time within which a first answer counts as fluent (3 s).
constexpr int SureMilliseconds = 3000;
// How many counted occasions make a fact sure.
constexpr int SureOccasions = 3;
// The days from the n-th counted occasion in a row to the next one; the last
// gap repeats.
constexpr int ReviewDays[] = { 1, 3, 7, 14, 30, 60, 120 };

// One answer as the rule sees it.
struct FactAnswer {
    Outcome result = Outcome::RightFirstTry;
    // From the task being shown to the first answer command.
    int milliseconds = 0;
    // The local date the answer was given.
    QDate day;
};

// What the rule keeps of a fact's answers: enough to go on with the next
// answer and to judge the fact on any later day.
struct FactSchedule {
    // Counted occasions in a row since the last miss.
    int streak = 0;
    // The day of the latest answer; invalid if none.
    QDate lastDay;
    // When the fact should be asked again; invalid if never answered.
    QDate due;
    // The latest occasion with a miss is not yet followed by a counted one.
    bool missed = false;

    // Goes on with the next answer (answers in the order they were given; an
    // answer dated before lastDay belongs to lastDay's occasion).
    void add(const FactAnswer& answer);
    bool isSure() const { return streak >= SureOccasions; }

    friend bool operator==(const FactSchedule&, const FactSchedule&) = default;
};

// A fact's state and due date on a given day.
struct FactMastery {
    FactState state = FactState::New;
    // Invalid for a new fact.
    QDate due;
};

FactSchedule factScheduleOf(std::span<const FactAnswer> history);
FactMastery factMasteryOf(const FactSchedule& schedule, const QDate& today);
// The state of a fact from all its answers (in the order given) on `today`.
FactMastery factMasteryOf(std::span<const FactAnswer> history, const QDate& today);

// The state's name as the map's legend shows it: "sicher", "fällig",
// "fast sicher", "üben", "neu".
QString factStateText(FactState state);
