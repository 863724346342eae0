// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What makes a child's name acceptable: not blank, at most MaxLength
// characters, and not the name of another child. Names are the same when they
// agree after Unicode normalisation (NFC) and case folding, so "José" typed
// with a combining accent and "Mia"/"mia" are one child each.
#include <QString>
#include <QStringList>

enum class ChildNameProblem { None, Blank, TooLong, Taken };

struct ChildName {
    static constexpr int MaxLength = 40;

    // The name as it is kept: trimmed, composed (NFC).
    static QString tidied(const QString& typed);
    // What two names of the same child have in common: tidied and case
    // folded (the key a class's server keeps unique).
    static QString key(const QString& name);
    // True when the two names belong to the same child.
    static bool same(const QString& first, const QString& second);
    // What stands against `typed` as a new name beside `others`.
    static ChildNameProblem problem(const QString& typed, const QStringList& others);
    // The sentence that tells the user about `problem`; empty for None.
    static QString message(ChildNameProblem problem);
};
