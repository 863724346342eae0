// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice record's commands: the children, the switch "Fortschritt
// merken", the mastery map, and the two practice runs ("Heute üben" for the
// child practising now, mixed rows of the child's choice). The practice runs
// run in the exercise dialog and are recorded like a row's run, each with a
// random generator of its own.
#include "resources/command.h"

#include <QString>
#include <memory>

class DialogRunner;
class MainWindow;
class ProgressRecording;
class Settings;
class SoundPlayer;
class ExerciseRun;

class ProgressCommands {
public:
    // `caption`: the caption of the messages.
    ProgressCommands(MainWindow& window, DialogRunner& dialogs, Settings& settings, SoundPlayer& sound,
        ProgressRecording& recording, const QString& caption);

    // Carries out a command of area Progress.
    void carryOut(Command command);

private:
    void switchRecording();
    void practiseToday();
    void practiseMixedRows();
    // A practice run in the exercise dialog, recorded like a row's run;
    // `progressInCaption`: the caption tells how far the run is.
    void runPractice(
        const QString& runCaption, std::unique_ptr<ExerciseRun> run, bool progressInCaption = false);

    MainWindow& window;
    DialogRunner& dialogs;
    Settings& settings;
    SoundPlayer& sound;
    ProgressRecording& recording;
    QString caption;
};
