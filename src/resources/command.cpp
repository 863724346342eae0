// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"

#include <QHash>

namespace {
// Sorts every command into the area that carries it out. A command added to the enum must be added
// here as well, or commandEntry will not find it.
QHash<int, CommandEntry> buildTable()
{
    QHash<int, CommandEntry> table;
    const auto add = [&table](Command command, CommandArea area) {
        // A later insert replaces an earlier one with the same number, so a command named in two
        // lists would end in the later area.
        table.insert(commandNumber(command), { command, area });
    };
    // One loop covers both operations because division starts at 1030, right after the last
    // multiplication row, 1029. Most of these numbers have no enumerator of their own, hence the
    // cast.
    for (int n = commandNumber(Command::FirstMultiplicationRow); n <= commandNumber(Command::LastDivisionRow);
         ++n)
        add(static_cast<Command>(n), CommandArea::Rows);
    for (const Command command : { Command::AnyMultiplicationRow, Command::AnyDivisionRow,
             Command::MultiplicationRow100, Command::MultiplicationRow1000, Command::MultiplicationMemory,
             Command::DivisionRow100, Command::DivisionRow1000, Command::DivisionMemory })
        add(command, CommandArea::Rows);
    for (const Command command :
        { Command::TaskCount, Command::JokeCount, Command::PraiseList, Command::EnterJoke, Command::Fonts,
            Command::TaskColour, Command::Background, Command::Sound, Command::RewardKind })
        add(command, CommandArea::Settings);
    for (const Command command : { Command::Manual, Command::HelpIndex, Command::HelpOnHelp,
             Command::Catalogue, Command::Contact, Command::About })
        add(command, CommandArea::Help);
    for (const Command command : { Command::Exit, Command::Clock, Command::Calculator })
        add(command, CommandArea::Program);
    for (const Command command : { Command::Children, Command::RecordProgress, Command::Progress,
             Command::TodaysPractice, Command::MixedRows, Command::ClassOverview })
        add(command, CommandArea::Progress);
    return table;
}
}

std::optional<CommandEntry> commandEntry(int number)
{
    // Built once, at the first call, and only read afterwards.
    static const QHash<int, CommandEntry> Table = buildTable();
    const auto found = Table.constFind(number);
    // Numbers without a command are an ordinary case here, answered with nothing instead of an
    // error.
    if (found == Table.constEnd())
        return std::nullopt;
    return *found;
}
