// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application: it owns the settings and the main window, starts the
// program (window, then start-up sound and menu faces) and carries out every command
// of the menu and the accelerator keys. A command runs its dialog modally
// with the main window as parent; an error that a command does not handle
// itself ends in the general error report here and goes no further.
// Its context help watches every event for the help keys.
// While recording is on, every settled task of an exercise run goes to the
// practice record for the child practising now. The practice runs (weak
// facts, mixed rows) take their facts from the record or the rows chosen
// and run in the exercise dialog, each with a generator of its own.
#include "contexthelp.h"

#include "exercise/answerobserver.h"
#include "resources/command.h"
#include "settings/settings.h"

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
    void initInstance();
    // Plays the start-up sound, gives the window its icon and puts the
    // frowning face in front of every row item; once only.
    void finishStartUp();
    bool hasFinishedStartUp() const { return startUpFinished; }
    // InitInstance, then the message loop; the program's exit status.
    int run();
    // Asked when the main window is about to close.
    bool canClose();

    // Carries out a command of the command table; unknown commands do nothing.
    void dispatch(int number);
    // Runs `handler`; an error it raises is reported, and the program ends if
    // the user does not want to go on.
    void guarded(const std::function<void()>& handler);

    const QString& getName() const { return programCaption; }
    Settings& getSettings() { return settings; }
    MainWindow* getMainWindow() const { return frame.get(); }
    PictureView* getBackgroundView() const { return backgroundView; }
    PracticeRecorder& getRecorder() { return *recorder; }
    // "Fortschritt merken": [Fortschritt] Aufzeichnen in zumo.ini, on by default.
    bool isRecording() const { return recording; }

    // An exercise run settled a task: recorded for the child practising now.
    void taskAnswered(const AnsweredTask& task) override;

    ContextHelp& contextHelp() { return help; }

protected:
    void initMainWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The dialogs the row commands open. Each returns once its dialog closed.
    virtual void runExercise(const QString& caption, int row, int operation);
    // The row dialog: may change row; result 1 when the child confirmed.
    virtual void runRowDialog(int& row, int& result);
    virtual void runMemory(int row, int kind);
    // The count dialog for the task count (kind 1) or the joke count (kind 0).
    virtual void runCountDialog(Settings::Count count);
    // The dialogs of the practice record.
    virtual void runChildrenDialog();
    virtual void runProgressDialog();
    // At start, with two or more children: "Wer übt heute?".
    virtual void runWhoPractisesDialog();
    // A practice run in the exercise dialog, recorded like a row's run.
    virtual void runPractice(const QString& caption, std::unique_ptr<TaskSource> tasks);
    // "Gemischte Reihen": true when the child chose OK; `choice` then holds
    // the rows and operations chosen.
    virtual bool runMixedRowsDialog(MixedChoice& choice);
    // A dialog's help button asks for the help topic of `context`.
    virtual void dialogHelp(int context);
    // Leaves the message loop; the program then ends with `exitCode`.
    virtual void endMessageLoop(int exitCode);

private:
    void carryOut(Command command);
    void cmMultiplicationRow(int command);
    void cmDivisionRow(int command);
    void cmAnyRow(int command);
    void cmMemory(int command);
    // Checks the item and asks for a row: the row, or nothing when the child cancelled.
    std::optional<int> chooseRow(int command);
    void cmTaskCount(int command);
    void cmJokeCount(int command);
    void cmPraise(int command);
    void cmEnterJoke(int command);
    void cmFonts(int command);
    void cmTaskColour(int command);
    void cmBackground(int command);
    void cmSound(int command);
    void cmRewardKind(int command);
    void cmExit(int command);
    void cmManual(int command);
    void cmHelpIndex(int command);
    void cmHelpOnHelp(int command);
    void cmCatalogue(int command);
    void cmContact(int command);
    void cmAbout(int command);
    void cmClock(int command);
    void cmCalculator(int command);
    void cmChildren(int command);
    void cmRecordProgress(int command);
    void cmProgress(int command);
    void cmWeakFacts(int command);
    void cmMixedRows(int command);
    // Opens the record once per start and tells, once, what went wrong; true
    // when the record can be used. `told`: a message was shown just now.
    bool openRecord(bool* told = nullptr);
    bool reportRecordFailure();
    // The record for a command that needs it; when it cannot be opened the
    // user is told why (once for the start, then each time asked).
    bool recordAtHand();

    SoundPlayer& soundPlayer;
    std::unique_ptr<HelpClient> ownHelp;
    std::unique_ptr<Launcher> ownLauncher;
    HelpClient& helpClient;
    Launcher& programs;
    QString programCaption;
    Settings settings;
    bool startUpFinished = false;
    PictureView* backgroundView = nullptr;
    std::unique_ptr<MainWindow> frame;
    std::unique_ptr<PracticeRecorder> recorder;
    bool recording;
    ContextHelp help;
};
