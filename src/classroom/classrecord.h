// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher's view shows of a class, without a window: the class's
// children and, per child, what the parent's map shows (each fact's summary
// by the mastery rule of factstate.h, applied to the child's answers in the
// order they were given, by their own time; the chart; the effort of this
// week and month; the last practice), plus the facts of the multiplication
// table that the fewest children know surely. Made from the children and
// answers read off the class's server (classloader.h) or handed in by tests.
// Qt Core only.
#include "progress/masterymap.h"

#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUuid>

struct ClassChild {
    QUuid id;
    QString name;
};

struct ClassAnswer {
    QUuid childId;
    RecordedAnswer answer;
};

// One child as the class view lists it.
struct ChildStanding {
    ClassChild child;
    // Facts in the states sure, due again and to practise.
    int sure = 0;
    int due = 0;
    int practise = 0;
    MasteryMap map;
    // One summary per fact the child was asked, in Fact order.
    QList<FactSummary> summaries;
    // Every answer of the child, oldest first (for the exports).
    QList<RecordedAnswer> answers;

    const PracticeEffort& effort() const { return map.effort(); }
};

class ClassRecord {
public:
    // The heat map covers the multiplication table's rows and numbers 1 … 10.
    static constexpr int GridSize = 10;

    ClassRecord() = default;
    // The children in the order given; each answer goes to its child (an
    // answer of a child not listed is left out). The answers need not be in
    // order: each child's are taken by their time, as given.
    ClassRecord(const QList<ClassChild>& children, const QList<ClassAnswer>& answers, const QDate& today,
        const QTimeZone& zone = QTimeZone::systemTimeZone());

    // The class's name ("3b"), as the server keeps it.
    const QString& name() const { return className; }
    void setName(const QString& name) { className = name; }
    const QList<ChildStanding>& children() const { return standings; }
    // The index of the child in children(); -1 when not listed.
    qsizetype indexOf(const QUuid& childId) const;
    const QDate& day() const { return today; }
    qsizetype answerCount() const { return answers; }

    // How many children do not know `fact` surely (not asked, or in any state
    // but sure).
    int notSureCount(const Fact& fact) const;

private:
    QString className;
    QList<ChildStanding> standings;
    QDate today;
    qsizetype answers = 0;
};

// One child's standing from the child's answers, oldest first.
ChildStanding standingOf(
    const ClassChild& child, QList<RecordedAnswer> answers, const QDate& today, const QTimeZone& zone);
