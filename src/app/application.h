// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application: it owns the settings, the services, the practice record
// and the main window, and starts the program (window, then start-up sound
// and menu faces). Each command of the menu and the accelerator keys goes to
// the commands of its area, which run their dialogs through one dialog
// runner, modally over the main window. An error that a command does not
// handle itself ends in the general error report here and goes no further.
// The context help watches every event for the help keys.
#include "contexthelp.h"
#include "progressrecording.h"

#include "classroom/classserverrefusal.h"
#include "resources/command.h"
#include "settings/settings.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class ClassAnswerSender;
class ClassChildren;
struct ClassChildrenRead;
class DialogRunner;
class HelpClient;
class HelpCommands;
class Launcher;
class MainWindow;
class PictureView;
class PracticeRecorder;
class ProgramCommands;
class ProgressCommands;
class RowCommands;
class SettingsCommands;
class SoundPlayer;
class WhoPractisesDialog;

class Application : public QObject {
    Q_OBJECT
public:
    // Without `help` or `launcher` the program's real ones are used, without
    // `dialogs` every dialog runs modally.
    explicit Application(SoundPlayer& sound, HelpClient* help = nullptr, Launcher* launcher = nullptr,
        DialogRunner* dialogs = nullptr);
    ~Application() override;

    // Builds and shows the main window. Once it is first painted, the rest of
    // the start follows (finishStartUp): nothing that can wait delays the
    // window.
    void start();
    // Plays the start-up sound, gives the window its icon and puts the
    // frowning face in front of every row item; once only.
    void finishStartUp();
    bool hasFinishedStartUp() const { return startUpFinished; }
    // start(), then the message loop; the program's exit status.
    int run();

    // Carries out the command numbered `number`; unknown numbers do nothing.
    void dispatch(int number);

    const QString& caption() const { return programCaption; }
    Settings& settings() { return programSettings; }
    MainWindow* mainWindow() const { return window.get(); }
    PictureView* backgroundView() const { return background; }
    PracticeRecorder& recorder() { return progress.recorder(); }
    ProgressRecording& progressRecording() { return progress; }
    // "Fortschritt merken": the recording switch of the settings, on by default.
    bool isRecording() const { return progress.isOn(); }
    ContextHelp& contextHelp() { return help; }
    // A read of the class's children is on its way.
    bool isReadingClassChildren() const;

signals:
    // The program is to end with `exitCode`; run() leaves its message loop.
    void endRequested(int exitCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMainWindow();
    void carryOut(const CommandEntry& entry);
    // Runs `handler`; an error it raises is reported, and the program ends
    // (endRequested) if the user does not want to go on.
    void guarded(const std::function<void()>& handler);
    // "Wer übt heute?"; true when a child was chosen, who is then greeted.
    bool askWhoPractises();
    // The main window's caption names the child practising, when children are told apart.
    void showWhoPractises();
    // The start-up sound, once: after the start's question has been painted.
    void playStartUpSound();
    // The class's list of children is in: an open question shows it.
    void classChildrenRead(const ClassChildrenRead& read);
    // How the class server answered, whoever asked it: a refusal is told
    // once a stretch, when no dialog is open.
    void noteClassServer(ClassServerStatus status, const QString& serverText);
    // Tells what is waiting to be told of the class server, when no dialog is
    // open: a password in the settings that is not used (once a start), a refusal.
    void tellClassRefusal();
    // With a class and the record open: the record's answers go to the
    // class server from now on, and the status bar marks those waiting.
    void startClassSending();
    void classSendingChanged();

    SoundPlayer& soundPlayer;
    std::unique_ptr<HelpClient> ownHelp;
    std::unique_ptr<Launcher> ownLauncher;
    HelpClient& helpClient;
    Launcher& programs;
    DialogRunner& dialogs;
    QString programCaption;
    Settings programSettings;
    bool startUpFinished = false;
    bool startUpSoundPlayed = false;
    // The question being asked at start, until it has been painted.
    QPointer<QDialog> startQuestion;
    // Declared before the record, so it outlives the record's writer and
    // takes the last answers written as the program ends.
    std::unique_ptr<ClassAnswerSender> classSender;
    int classSendingStretchNoted = 0;
    int classAnswersSentNoted = 0;
    ProgressRecording progress;
    // With a class configured: its children, from the class server.
    std::unique_ptr<ClassChildren> classChildren;
    ClassServerRefusal classRefusal;
    QString classRefusalToTell;
    QString classPasswordToTell;
    QPointer<WhoPractisesDialog> openQuestion;
    ContextHelp help;
    PictureView* background = nullptr;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RowCommands> rowCommands;
    std::unique_ptr<HelpCommands> helpCommands;
    std::unique_ptr<ProgramCommands> programCommands;
    std::unique_ptr<SettingsCommands> settingsCommands;
    std::unique_ptr<ProgressCommands> progressCommands;
};
