// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The row commands of the menu: the exercise of a menu row, of a row the
// child types into the row dialog, and the memory game of a typed row. The
// command's item gets its smiling face first, even when the child then
// cancels the row dialog. Every dialog runs over the main window.
#include "facts/fact.h"
#include "resources/command.h"

#include <QString>
#include <optional>

class DialogRunner;
class MainWindow;
class ProgressRecording;
class Settings;
class SoundPlayer;

class RowCommands {
public:
    RowCommands(MainWindow& window, DialogRunner& dialogs, Settings& settings, SoundPlayer& sound,
        ProgressRecording& recording);

    // Carries out a command of area Rows.
    void carryOut(Command command);

private:
    // Marks the command's row practised and asks for a row: the row, or
    // nothing when the child cancelled.
    std::optional<int> chooseRow(Command command);
    void runExercise(const QString& caption, int row, Operation operation);
    void playMemory(int row, Operation operation);

    MainWindow& window;
    DialogRunner& dialogs;
    Settings& settings;
    SoundPlayer& sound;
    ProgressRecording& recording;
};
