// SPDX-License-Identifier: GPL-3.0-or-later
#include "childname.h"

#include <algorithm>

// Reduces a typed name to a comparable form and judges new names by it. The checks start from the
// tidied text; the key folds case on top of that, and comparing two names means comparing their
// keys. The first rule broken, from blank to length to duplicate, is the one reported.
QString ChildName::key(const QString& name)
{
    return tidied(name).toCaseFolded();
}

QString ChildName::tidied(const QString& typed)
{
    return typed.trimmed().normalized(QString::NormalizationForm_C);
}

bool ChildName::same(const QString& first, const QString& second)
{
    return key(first) == key(second);
}

ChildNameProblem ChildName::problem(const QString& typed, const QStringList& others)
{
    const QString name = tidied(typed);
    if (name.isEmpty())
        return ChildNameProblem::Blank;
    // Characters as a reader counts them, not UTF-16 units.
    if (name.toUcs4().size() > MaxLength)
        return ChildNameProblem::TooLong;
    // Each name is reduced to its key here, so `others` need not be tidied: "Mia " beside "mia" is
    // Taken.
    if (std::any_of(others.cbegin(), others.cend(), [&](const QString& other) { return same(name, other); }))
        return ChildNameProblem::Taken;
    return ChildNameProblem::None;
}

QString ChildName::message(ChildNameProblem problem)
{
    switch (problem) {
    case ChildNameProblem::Blank:
        return QStringLiteral("Bitte geben Sie einen Namen ein.");
    case ChildNameProblem::TooLong:
        return QStringLiteral("Ein Name darf höchstens %1 Zeichen lang sein.").arg(MaxLength);
    case ChildNameProblem::Taken:
        return QStringLiteral("Ein Kind mit diesem Namen gibt es schon.");
    case ChildNameProblem::None:
        break;
    }
    return QString();
}
