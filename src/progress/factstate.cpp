// SPDX-License-Identifier: GPL-3.0-or-later
#include "factstate.h"

#include <algorithm>

FactState factStateOf(std::span<const FactAnswer> history)
{
    if (history.empty())
        return FactState::New;
    const auto latest = history.last(std::min<std::size_t>(history.size(), AnswersThatCount));
    bool allFluent = latest.size() == AnswersThatCount;
    for (const FactAnswer& answer : latest) {
        if (answer.result != Outcome::RightFirstTry)
            return FactState::Practise;
        if (answer.milliseconds > SureMilliseconds)
            allFluent = false;
    }
    return allFluent ? FactState::Sure : FactState::AlmostSure;
}

QString factStateText(FactState state)
{
    switch (state) {
    case FactState::Sure:
        return QStringLiteral("sicher");
    case FactState::AlmostSure:
        return QStringLiteral("fast sicher");
    case FactState::Practise:
        return QStringLiteral("üben");
    case FactState::New:
        break;
    }
    return QStringLiteral("neu");
}
