// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise dialog: one run of tasks over the picture "zumo.bmp". Keys and
// buttons become calls on the run (an ExerciseRun with the plan of one row,
// or with a practice plan); what the run then holds is drawn
// into the dialog's canvas at once (typed digits on a black cell, the green
// solution, the erased line), and a full repaint redraws picture and task line
// from the run. A wrong answer opens the wrong-answer dialog, whose choice
// goes back to the run; after the last task the run's reward is shown. Both
// are run through the DialogRunner the dialog is given.
// Each settled task is reported to the answer observer, if one is set. After
// "Lösen" the praise band shows the run's hint, if it has one.
#include "exercise/answerobserver.h"
#include "exercise/exerciserun.h"
#include "platform/dialogrunner.h"
#include "ui/centreddialog.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class AccessibleText;
class IconButton;
class Settings;
class QLabel;
class SoundPlayer;

class ExerciseDialog : public CentredDialog {
    Q_OBJECT
public:
    // The run of one row.
    ExerciseDialog(QWidget* parent, const QString& bitmapName, const QString& caption, int row, int taskCount,
        Operation op, Settings& programSettings, SoundPlayer& sound, int resourceId = 3030,
        DialogRunner& dialogs = modalDialogRunner());
    // A run with another plan (the practice runs) in the same dialog.
    ExerciseDialog(QWidget* parent, const QString& bitmapName, const QString& caption,
        std::unique_ptr<ExerciseRun> run, Settings& programSettings, SoundPlayer& sound,
        int resourceId = 3030, DialogRunner& dialogs = modalDialogRunner());
    ~ExerciseDialog() override;

    // Who learns of each settled task; nullptr (the default) reports nothing.
    void setAnswerObserver(AnswerObserver* observer) { listener = observer; }
    AnswerObserver* answerObserver() const { return listener; }
    const ExerciseRun& run() const { return *taskRun; }
    // The caption the dialog shows while it runs.
    const QString& caption() const { return runCaption; }
    // The caption says how far the run is, after its first `head` characters
    // (before the child's name): "Heute üben – 3 von 8 – Lena"; repeats keep
    // the number of the task before them.
    void setProgressInCaption(qsizetype head) { progressAfter = head; }
    // The client area as drawn.
    const QImage& canvasImage() { return dialogCanvas().image(); }
    const QFont& taskFont() const { return taskLineFont; }
    const QFont& praiseTextFont() const { return praiseFont; }
    QColor taskColour() const { return taskTextColour; }
    // Where the answer's first digit is drawn; -1 before the task is drawn.
    int answerX() const { return answerLeft; }
    QString praiseText() const;
    QString okLabel() const;

    // The line the task is drawn on, in pixels from the client area's top.
    static constexpr int TaskTop = 110;
    // Bottom of the band that erases the task line.
    static constexpr int TaskBandBottom = 150;

protected:
    void setUpOnFirstShow() override;
    void paintCanvas(QPainter& painter) override;

private:
    // The answer command: checks the answer, or moves on to the next task.
    void answer();
    void quit();
    void typeDigit(int digit);
    void eraseDigit();

    void loadBackground();
    void drawTask(QPainter& painter);
    void drawAnswer(const QString& oldAnswer);
    void showSolution(const QString& oldAnswer);
    void eraseTaskLine();
    void showPraise();
    void clearPraise();
    void showSolveHint();
    void setOkLabel(const QString& label);
    QString answerChars() const;
    void updateTaskLine();
    void playCue(SoundCue cue);
    // A task is on show: its time runs from now.
    void taskPosed();
    void reportAnswer(Outcome outcome);

    void giveReward();
    std::optional<QStringList> readJoke(int number);

    std::unique_ptr<ExerciseRun> taskRun;
    Settings* settings;
    SoundPlayer& soundPlayer;
    DialogRunner& dialogRunner;
    QString backgroundFile;
    QString runCaption;
    // Where the progress goes into the caption; none when negative.
    qsizetype progressAfter = -1;
    QFont taskLineFont;
    QFont praiseFont;
    QColor taskTextColour;
    QColor windowColour;
    bool copyInverted;
    QImage background;
    int answerLeft = -1;
    IconButton* okButton;
    IconButton* cancelButton;
    QLabel* praiseLine = nullptr;
    AccessibleText* taskLine;
    AccessibleText* outcomeLine;
    AnswerObserver* listener = nullptr;
    // Read from the program clock, which tests can set.
    QDateTime taskShown;
    // Until the task's first answer command: -1.
    int firstAnswerMilliseconds = -1;
    bool taskRetried = false;
};
