// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of the main window's menu and accelerator keys. Their numbers
// are fixed: the help data knows each topic by the number of its command.
#include <optional>

enum class Command {
    Manual = 1,
    EnterJoke = 2,
    Contact = 3,
    Fonts = 6,
    TaskColour = 7,
    RewardKind = 107,
    PraiseList = 108,
    Background = 113,
    Clock = 114,
    Calculator = 115,
    JokeCount = 116,
    Sound = 117,
    // Rows 1 ... 20 of multiplication and 1 ... 10 of division, in order.
    FirstMultiplicationRow = 1010,
    LastMultiplicationRow = 1029,
    FirstDivisionRow = 1030,
    LastDivisionRow = 1039,
    AnyMultiplicationRow = 1040,
    AnyDivisionRow = 1041,
    MultiplicationRow100 = 1042,
    MultiplicationRow1000 = 1043,
    MultiplicationMemory = 1044,
    DivisionRow100 = 1045,
    DivisionRow1000 = 1046,
    DivisionMemory = 1047,
    HelpIndex = 2001,
    HelpOnHelp = 2002,
    About = 2009,
    Catalogue = 3000,
    Children = 5001,
    RecordProgress = 5002,
    Progress = 5003,
    TodaysPractice = 5004,
    MixedRows = 5005,
    // The teacher's view of the class; in the menu only with a class configured.
    ClassOverview = 5006,
    TaskCount = 9006,
    Exit = 24310,
};

// Who carries a command out.
enum class CommandArea {
    // Exercises and the memory game of a row.
    Rows,
    // The settings menu's dialogs.
    Settings,
    // The help menu, the manual and the information dialogs.
    Help,
    // Ending the program, and the outside programs (clock, calculator).
    Program,
    // The practice record and the practice runs.
    Progress,
};

struct CommandEntry {
    Command command;
    CommandArea area;
};

// The command numbered `number`, or nothing when no command has it.
std::optional<CommandEntry> commandEntry(int number);

constexpr int commandNumber(Command command)
{
    return static_cast<int>(command);
}

// The command of the menu's `row` (1 ... 20) of multiplication or (1 ... 10)
// of division.
constexpr Command multiplicationRow(int row)
{
    return static_cast<Command>(commandNumber(Command::FirstMultiplicationRow) + row - 1);
}
constexpr Command divisionRow(int row)
{
    return static_cast<Command>(commandNumber(Command::FirstDivisionRow) + row - 1);
}
