// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application: it owns the settings and the main window, starts the
// program (window, then start-up sound and menu faces) and carries out every command
// of the menu and the accelerator keys. A command runs its dialog modally
// with the main window as parent; an error that a command does not handle
// itself ends in the general error report here and goes no further.
// Every event first passes the help filter (ProcessAppMsg): F1 opens the help,
// Shift+F1 turns the next menu command into a request for its help topic.
// While recording is on, every settled task of an exercise run goes to the
// practice record for the child practising now. The practice runs (weak
// facts, mixed rows) take their facts from the record or the rows chosen
// and run in the exercise dialog, each with a generator of its own.
#include "exercise/answerobserver.h"
#include "settings/settings.h"

#include <QCursor>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class HelpClient;
class Launcher;
class QWidget;
class MainWindow;
class PracticeRecorder;
class TaskSource;
struct MixedChoice;
class SoundPlayer;
class PictureView;

class Application : public QObject, public AnswerObserver {
    Q_OBJECT
public:
    // Without `help` or `launcher` the program's real ones are used.
    explicit Application(SoundPlayer& sound, HelpClient* help = nullptr, Launcher* launcher = nullptr);
    ~Application() override;

    // Builds and shows the main window. Once it is first painted, the rest of
    // the start follows (FinishStartUp): nothing that can wait delays the
    // window.
    void InitInstance();
    // Plays the start-up sound, gives the window its icon and puts the
    // frowning face in front of every row item; once only.
    void FinishStartUp();
    bool HasFinishedStartUp() const { return StartUpFinished; }
    // InitInstance, then the message loop; the program's exit status.
    int Run();
    // Asked when the main window is about to close.
    bool CanClose();

    // Carries out a command of the command table; unknown commands do nothing.
    void Dispatch(int command);
    // Runs `handler`; an error it raises is reported, and the program ends if
    // the user does not want to go on.
    void Guarded(const std::function<void()>& handler);

    const QString& GetName() const { return Name; }
    Settings& GetSettings() { return settings; }
    qint16 GetTaskCount() const { return TaskCount; }
    MainWindow* GetMainWindow() const { return Frame.get(); }
    PictureView* GetBackgroundView() const { return BackgroundView; }
    PracticeRecorder& GetRecorder() { return *Recorder; }
    // "Fortschritt merken": [Fortschritt] Aufzeichnen in zumo.ini, on by default.
    bool IsRecording() const { return Recording; }

    // An exercise run settled a task: recorded for the child practising now.
    void TaskAnswered(const AnsweredTask& task) override;

    qint16 HelpUsed = 0;
    qint16 HelpMode = 0;
    std::optional<QCursor> HelpCursor;

    // The help filter: true consumes the event.
    bool ProcessAppMsg(QObject* receiver, QEvent* event);

protected:
    void InitMainWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The dialogs the row commands open. Each returns once its dialog closed.
    virtual void RunExercise(const QString& caption, int row, int operation);
    // The row dialog: may change row; result 1 when the child confirmed.
    virtual void RunRowDialog(int& row, int& result);
    virtual void RunMemory(int row, int kind);
    // The count dialog for the task count (kind 1) or the joke count (kind 0).
    virtual void RunCountDialog(int kind);
    // The dialogs of the practice record.
    virtual void RunChildrenDialog();
    virtual void RunProgressDialog();
    // At start, with two or more children: "Wer übt heute?".
    virtual void RunWhoPractisesDialog();
    // A practice run in the exercise dialog, recorded like a row's run.
    virtual void RunPractice(const QString& caption, std::unique_ptr<TaskSource> tasks);
    // "Gemischte Reihen": true when the child chose OK; `choice` then holds
    // the rows and operations chosen.
    virtual bool RunMixedRowsDialog(MixedChoice& choice);
    // A dialog's help button asks for the help topic of `context`.
    virtual void DialogHelp(int context);
    // Leaves the message loop; the program then ends with `exitCode`.
    virtual void EndMessageLoop(int exitCode);

private:
    void CmMultiplicationRow(int command);
    void CmDivisionRow(int command);
    void CmAnyRow(int command);
    void CmMemory(int command);
    // Checks the item and asks for a row: the row, or nothing when the child cancelled.
    std::optional<int> ChooseRow(int command);
    void CmTaskCount(int command);
    void CmJokeCount(int command);
    void CmPraise(int command);
    void CmEnterJoke(int command);
    void CmFonts(int command);
    void CmTaskColour(int command);
    void CmBackground(int command);
    void CmSound(int command);
    void CmRewardKind(int command);
    void CmExit(int command);
    void CmManual(int command);
    void CmHelpIndex(int command);
    void CmHelpOnHelp(int command);
    void CmCatalogue(int command);
    void CmContact(int command);
    void CmAbout(int command);
    void CmClock(int command);
    void CmCalculator(int command);
    void CmChildren(int command);
    void CmRecordProgress(int command);
    void CmProgress(int command);
    void CmWeakFacts(int command);
    void CmMixedRows(int command);
    // Opens the record once per start and tells, once, what went wrong; true
    // when the record can be used. `told`: a message was shown just now.
    bool OpenRecord(bool* told = nullptr);
    bool ReportRecordFailure();
    // The record for a command that needs it; when it cannot be opened the
    // user is told why (once for the start, then each time asked).
    bool RecordAtHand();
    // A command chosen from the menu in context-help mode or with F1 held
    // down opens its help topic instead.
    bool FilterMenuCommand(int command);
    // F1 on the highlighted item of an open menu opens that item's topic.
    bool MenuItemHelp(QWidget* receiver);
    void EndHelpMode();
    // Shows that help could not be started when the request was not taken;
    // answers `taken`.
    bool HelpTaken(bool taken);

    SoundPlayer& Sound;
    std::unique_ptr<HelpClient> OwnHelp;
    std::unique_ptr<Launcher> OwnLauncher;
    HelpClient& Help;
    Launcher& Programs;
    bool F1Down = false;
    QString Name;
    Settings settings;
    qint16 TaskCount;
    bool StartUpFinished = false;
    PictureView* BackgroundView = nullptr;
    std::unique_ptr<MainWindow> Frame;
    std::unique_ptr<PracticeRecorder> Recorder;
    bool Recording;
};
