// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mastery rule: how surely a child knows one fact, judged from the last
// three answers the child gave to it. The record (practicerecord.h) keeps
// every answer; the map and the practice runs ask this rule for a fact's
// state and never judge a fact themselves. Qt Core only, no widgets.
#include "facts/fact.h"

#include <QString>
#include <QtGlobal>
#include <compare>
#include <span>

// The state of a fact, best first.
//  Sure:       the last three answers all right at the first try, each
//              within SureMilliseconds.
//  AlmostSure: the last (up to three) answers all right at the first try, but
//              fewer than three so far or one of them slower.
//  Practise:   one of the last three answers was retried or solved.
//  New:        never asked.
enum class FactState { Sure, AlmostSure, Practise, New };

// How many of the latest answers decide the state.
constexpr int AnswersThatCount = 3;
// The time within which a first answer counts as fluent (3 s).
constexpr int SureMilliseconds = 3000;

// One answer as the rule sees it.
struct FactAnswer {
    Outcome result = Outcome::RightFirstTry;
    // From the task being shown to the first answer command.
    int milliseconds = 0;
};

// The state of a fact from its answers, oldest first; only the last
// AnswersThatCount of them are looked at, so passing just those is enough.
FactState factStateOf(std::span<const FactAnswer> history);

// The state's name as the map's legend shows it: "sicher", "fast sicher",
// "üben", "neu".
QString factStateText(FactState state);
