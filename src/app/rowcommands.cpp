// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowcommands.h"

#include "mainwindow.h"
#include "progressrecording.h"
#include "rowcommand.h"

#include "exercise/exercisedialog.h"
#include "exercise/rowchoicedialog.h"
#include "memory/memorygamedialog.h"
#include "platform/dialogrunner.h"
#include "platform/errors.h"
#include "settings/settings.h"

// Turns a row command into a dialog run: carryOut branches on the kind and goes straight to
// runExercise for a menu row, or through chooseRow first when the child picks the row. The
// constructor keeps references only, so all five objects must outlive this one.
RowCommands::RowCommands(MainWindow& window, DialogRunner& dialogs, Settings& settings, SoundPlayer& sound,
    ProgressRecording& recording)
    : window(window)
    , dialogs(dialogs)
    , settings(settings)
    , sound(sound)
    , recording(recording)
{
}

void RowCommands::carryOut(Command command)
{
    const RowCommand row = rowCommandFor(command);
    switch (row.kind) {
    case RowCommandKind::Multiplication:
    // Both kinds share one path, as the operation travels along in the row command.
    case RowCommandKind::Division:
        window.markRowPractised(command);
        runExercise(rowCaption(row.row), row.row, row.operation);
        break;
    case RowCommandKind::AnyRow:
        // The typed row replaces row.row, which only filled the dialog at first; the operation
        // still comes from the command.
        if (const std::optional<int> chosen = chooseRow(command))
            runExercise(anyRowCaption(*chosen), *chosen, row.operation);
        break;
    case RowCommandKind::Memory:
        if (const std::optional<int> chosen = chooseRow(command))
            playMemory(*chosen, row.operation);
        break;
    case RowCommandKind::None:
        break;
    }
}

std::optional<int> RowCommands::chooseRow(Command command)
{
    window.markRowPractised(command);
    RowChoiceDialog dialog(&window, rowCommandFor(command).row, 3100);
    // Only "Abbruch" (or Escape, or the close box) cancels.
    if (dialogs.run(dialog) != TemplateDialog::IdCancel && dialog.row() != 0)
        return dialog.row();
    // A confirmed 0 ends here as well, so callers never receive row 0.
    return std::nullopt;
}

void RowCommands::runExercise(const QString& caption, int row, Operation operation)
{
    // Who practises is settled first: the caption names the child.
    AnswerObserver* observer = recording.observerForRun();
    ExerciseDialog dialog(&window, QStringLiteral("zumo.bmp"), recording.captionWithChild(caption), row,
        settings.taskCount(), operation, settings, sound, 3030);
    dialog.setAnswerObserver(observer);
    dialogs.run(dialog);
    // Both steps wait until the dialog has returned, so neither interrupts the exercise.
    recording.reportFailure();
    recording.celebrateSureRows(dialogs, settings, sound);
}

void RowCommands::playMemory(int row, Operation operation)
{
    // A picture that cannot be read is reported as the command's error.
    const std::unique_ptr<MemoryGameDialog> game
        = MemoryGameDialog::create(&window, settings, row, operation, 5647);
    if (!game)
        throw BitmapError();
    // The local pointer owns the game, which is destroyed once the run returns.
    dialogs.run(*game);
}
