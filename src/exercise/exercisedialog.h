// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise dialog: one run of tasks over the picture "zumo.bmp". Keys and
// buttons become calls on the run (the ExerciseRun of one row, or another
// task source such as a practice run); what the run then holds is drawn
// into the dialog's canvas at once (typed digits on a black cell, the green
// solution, the erased line), and a full repaint redraws picture and task line
// from the run. A wrong answer opens the wrong-answer dialog, whose choice
// goes back to the run; after the last task the run's reward is shown.
// Each settled task is reported to the answer observer, if one is set. After
// "Lösen" the praise band shows the run's hint, if it has one.
#include "exercise/answerobserver.h"
#include "exercise/exerciserun.h"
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
    ExerciseDialog(QWidget* parent, const QString& bitmapName, const QString& caption, int row, int taskCount,
        Operation op, Settings& inits, SoundPlayer& sound, int resourceId = 3030);
    // A run of another task source (the practice runs) in the same dialog.
    ExerciseDialog(QWidget* parent, const QString& bitmapName, const QString& caption,
        std::unique_ptr<TaskSource> tasks, Settings& inits, SoundPlayer& sound, int resourceId = 3030);
    ~ExerciseDialog() override;

    // Who learns of each settled task; nullptr (the default) reports nothing.
    void setAnswerObserver(AnswerObserver* observer) { answerObserver = observer; }
    AnswerObserver* getAnswerObserver() const { return answerObserver; }
    // The run of one row; only for a dialog built with a row.
    const ExerciseRun& getRun() const { return dynamic_cast<const ExerciseRun&>(run); }
    const TaskSource& tasks() const { return run; }
    // The caption the dialog shows while it runs.
    const QString& caption() const { return runCaption; }
    // The client area as drawn.
    const QImage& canvasImage() { return dialogCanvas().image(); }
    const QFont& getTaskFont() const { return taskFont; }
    const QFont& getPraiseTextFont() const { return praiseTextFont; }
    QColor getTaskColour() const { return taskColour; }
    int getAnswerX() const { return answerX; }
    QString praiseText() const;
    QString okLabel() const;

    // The line the task is drawn on, in pixels from the client area's top.
    static constexpr int TaskTop = 110;
    // Bottom of the band that erases the task line.
    static constexpr int TaskBandBottom = 150;

protected:
    void setUpOnFirstShow() override;
    void paintCanvas(QPainter& painter) override;

    // Runs a dialog opened from here (the wrong-answer dialog, a reward
    // dialog) modally and returns its result. Tests answer it without a loop.
    virtual int runModal(TemplateDialog& dialog);

private:
    void cmAnswer();
    void cmQuit();
    void cmDigit(int digit);
    void cmBackspace();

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

    std::unique_ptr<TaskSource> source;
    TaskSource& run;
    Settings* settings;
    SoundPlayer& soundPlayer;
    QString backgroundFile;
    QString runCaption;
    QFont taskFont;
    QFont praiseTextFont;
    QColor taskColour;
    QColor windowColour;
    bool copyInverted;
    QImage background;
    int answerX = -1;
    IconButton* okButton;
    IconButton* cancelButton;
    QLabel* praiseLine = nullptr;
    AccessibleText* taskLine;
    AnswerObserver* answerObserver = nullptr;
    // Read from the program clock, which tests can set.
    QDateTime taskShown;
    // Until the task's first answer command: -1.
    int firstAnswerMilliseconds = -1;
    bool taskRetried = false;
};
