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
    void SetAnswerObserver(AnswerObserver* observer) { Observer = observer; }
    AnswerObserver* GetAnswerObserver() const { return Observer; }
    // The run of one row; only for a dialog built with a row.
    const ExerciseRun& GetRun() const { return dynamic_cast<const ExerciseRun&>(Run); }
    const TaskSource& Tasks() const { return Run; }
    // [Lobe] Anzahl, the number of praise texts a run draws from.
    static int ReadPraiseCount();
    // The client area as drawn.
    const QImage& CanvasImage() { return DialogCanvas().Image(); }
    const QFont& GetTaskFont() const { return TaskFont; }
    const QFont& GetPraiseTextFont() const { return PraiseTextFont; }
    QColor GetTaskColour() const { return TaskColour; }
    int GetAnswerX() const { return AnswerX; }
    QString PraiseText() const;
    QString OkLabel() const;

    // The line the task is drawn on, in pixels from the client area's top.
    static constexpr int TaskTop = 110;
    // Bottom of the band that erases the task line.
    static constexpr int TaskBandBottom = 150;

protected:
    void SetupWindow() override;
    void Paint(QPainter& painter) override;

    // Runs a dialog opened from here (the wrong-answer dialog, a reward
    // dialog) modally and returns its result. Tests answer it without a loop.
    virtual int RunModal(TemplateDialog& dialog);

private:
    void CmAnswer();
    void CmQuit();
    void CmDigit(int digit);
    void CmBackspace();

    void LoadBackground();
    void DrawTask(QPainter& painter);
    void DrawAnswer(const QString& oldAnswer);
    void ShowSolution(const QString& oldAnswer);
    void EraseTaskLine();
    void ShowPraise();
    void ClearPraise();
    void ShowSolveHint();
    void SetOkLabel(const QString& label);
    QString AnswerChars() const;
    void UpdateTaskLine();
    void PlayCue(SoundCue cue);
    // A task is on show: its time runs from now.
    void TaskPosed();
    void ReportAnswer(AnswerOutcome outcome);

    void GiveReward();
    std::optional<QStringList> ReadJoke(int number);

    std::unique_ptr<TaskSource> Source;
    TaskSource& Run;
    Settings* settings;
    SoundPlayer& Sound;
    QString BackgroundFile;
    QString Caption;
    QFont TaskFont;
    QFont PraiseTextFont;
    QColor TaskColour;
    QColor WindowColour;
    bool CopyInverted;
    QImage Background;
    int AnswerX = -1;
    IconButton* OkButton;
    IconButton* CancelButton;
    QLabel* PraiseLine = nullptr;
    AccessibleText* TaskLine;
    AnswerObserver* Observer = nullptr;
    // Read from the program clock, which tests can set.
    QDateTime TaskShown;
    // Until the task's first answer command: -1.
    int FirstAnswerMilliseconds = -1;
    bool TaskRetried = false;
};
