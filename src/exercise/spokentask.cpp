// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/spokentask.h"

#include "facts/facttext.h"

#include <utility>

std::string spokenTask(const ExerciseRun& run)
{
    if (run.taskText().empty())
        return std::string();
    std::string answer = "?";
    if (run.locked())
        answer = run.answerText();
    else if (run.typedCount() > 0)
        answer = run.typed();
    return factText(run.fact(), FactFormat::Spoken) + answer;
}

std::string spokenTaskPlace(const ExerciseRun& run)
{
    return "Aufgabe " + std::to_string(run.taskNo()) + " von " + std::to_string(run.taskCount());
}

std::string spokenTableLine(const Fact& fact)
{
    return factText(fact, FactFormat::Spoken) + std::to_string(factResult(fact));
}

std::string spokenSigns(const std::string& text)
{
    static const std::pair<const char*, const char*> Words[] = {
        { " X ", " mal " },
        { " / ", " geteilt durch " },
        { " : ", " geteilt durch " },
        { " = ", " ist gleich " },
    };
    std::string spoken = text;
    for (const auto& [sign, word] : Words) {
        const std::string from(sign);
        for (size_t at = spoken.find(from); at != std::string::npos; at = spoken.find(from, at + 1))
            spoken.replace(at, from.size(), word);
    }
    return spoken;
}
