// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "helpcommands.h"
#include "mainwindow.h"
#include "programcommands.h"
#include "progresscommands.h"
#include "rowcommands.h"
#include "settingscommands.h"

#include "classroom/classanswersender.h"
#include "classroom/classchildren.h"
#include "classroom/classserver.h"
#include "platform/applicationname.h"
#include "platform/clock.h"
#include "platform/dialogrunner.h"
#include "platform/errorreport.h"
#include "platform/helpclient.h"
#include "platform/helpviewerclient.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "platform/soundplayer.h"
#include "practice/todaysfacts.h"
#include "progress/practicerecorder.h"
#include "progress/whopractisesdialog.h"
#include "ui/pictureview.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace {
// The latest moment, after the window was shown, for the rest of the start.
constexpr int StartUpFinishAtTheLatest = 500;

// "Hallo Lena! Heute sind 6 Aufgaben dran."
QString greeting(const QString& child, int dueTasks)
{
    const QString hello = QStringLiteral("Hallo %1!").arg(child);
    if (dueTasks <= 0)
        return hello;
    if (dueTasks == 1)
        return hello + QStringLiteral(" Heute ist 1 Aufgabe dran.");
    return hello + QStringLiteral(" Heute sind %1 Aufgaben dran.").arg(dueTasks);
}

QPixmap resourceBitmap(int id)
{
    return QPixmap(QStringLiteral(":/bitmaps/%1.xpm").arg(id));
}

// The frame icon from the small bitmaps the build drew, each read only when
// the window system asks for its size.
QIcon frameIcon()
{
    QIcon icon;
    for (const int size : { 16, 32, 48 })
        icon.addFile(QStringLiteral(":/icons/1001-%1.png").arg(size), QSize(size, size));
    return icon;
}
}

Application::Application(SoundPlayer& sound, HelpClient* help, Launcher* launcher, DialogRunner* dialogs)
    : soundPlayer(sound)
    , ownHelp(help ? nullptr
                   : std::make_unique<HelpViewerClient>(
                       HelpViewerClient::defaultViewer(), HelpViewerClient::defaultFifo()))
    , ownLauncher(launcher ? nullptr : std::make_unique<SystemLauncher>())
    , helpClient(help ? *help : *ownHelp)
    , programs(launcher ? *launcher : *ownLauncher)
    , dialogs(dialogs ? *dialogs : modalDialogRunner())
    , programCaption(windowCaption())
    , programSettings(SettingsFileName)
    , progress(PracticeRecord::defaultPath(), programCaption, programSettings.recordsProgress())
    , help(helpClient)
{
    // A PC of a class offers the class's children, as the class server
    // lists them (or listed them last), and asks who practises at each start.
    if (const ClassServerConfig server = programSettings.classServer(); server.isSet()) {
        PracticeRecord& record = progress.recorder().record();
        record.setChildrenFromClass(true);
        classChildren = std::make_unique<ClassChildren>(server, record);
        classChildren->setRefreshed([this](const ClassChildrenRead& read) { classChildrenRead(read); });
        // The password was left out of the connection; the user hears why once.
        if (server.passwordDropped)
            classPasswordToTell = classPasswordNotUsedText();
    }
    qApp->installEventFilter(this);
}

Application::~Application()
{
    // Its news would come to an application half gone.
    if (classSender)
        classSender->setStateChanged(nullptr);
}

void Application::startClassSending()
{
    PracticeRecorder& recorder = progress.recorder();
    if (classSender || !recorder.isOpen())
        return;
    classSender
        = std::make_unique<ClassAnswerSender>(recorder.record().filePath(), programSettings.classServer());
    classSender->setStateChanged(
        [this] { QMetaObject::invokeMethod(this, &Application::classSendingChanged, Qt::QueuedConnection); });
    ClassAnswerSender* sender = classSender.get();
    recorder.setAnswerWritten([sender] { sender->wake(); });
}

void Application::classSendingChanged()
{
    if (!classSender)
        return;
    const ClassAnswerSender::State state = classSender->state();
    if (window)
        window->showAnswersWaiting(state.waiting.value_or(0));
    if (state.refused && state.refusedStretch != classSendingStretchNoted) {
        classSendingStretchNoted = state.refusedStretch;
        noteClassServer(ClassServerStatus::Refused, state.refusal);
    } else if (!state.refused && state.sent > classAnswersSentNoted) {
        classAnswersSentNoted = state.sent;
        noteClassServer(ClassServerStatus::Ready, {});
    }
}

void Application::createMainWindow()
{
    background = new PictureView(programSettings.backgroundName(), programCaption);
    window = std::make_unique<MainWindow>(programCaption, background,
        mainMenu(programSettings.classServer().isSet() ? MenuVariant::WithClass : MenuVariant::Home));
    window->setCanClose([this] {
        help.quitIfUsed();
        return true;
    });
    help.setMainWindow(window.get());
    progress.setWindow(window.get());
    progress.setWhoPractisesQuestion([this] { return askWhoPractises(); });
    window->setMenuCommandFilter([this](int command) { return help.filterMenuCommand(command); });
    connect(window.get(), &MainWindow::commandChosen, this, &Application::dispatch);
    rowCommands = std::make_unique<RowCommands>(*window, dialogs, programSettings, soundPlayer, progress);
    helpCommands = std::make_unique<HelpCommands>(*window, dialogs, help, helpClient, programs);
    programCommands = std::make_unique<ProgramCommands>(*window, programs);
    settingsCommands
        = std::make_unique<SettingsCommands>(*window, dialogs, programSettings, help, *background);
    progressCommands = std::make_unique<ProgressCommands>(
        *window, dialogs, programSettings, soundPlayer, progress, programCaption);
}

void Application::start()
{
    createMainWindow();
    if (QAction* item = window->menuItem(Command::RecordProgress))
        item->setChecked(progress.isOn());
    // The icon is the frame's from its first moment on the screen.
    window->setWindowIcon(frameIcon());
    window->show();
    // Without a window manager nothing else gives the new window the keyboard.
    window->activateWindow();
    // Should the window never be painted (started minimised), the rest of the
    // start still comes, a moment later.
    QTimer::singleShot(StartUpFinishAtTheLatest, this, &Application::finishStartUp);
}

void Application::finishStartUp()
{
    if (startUpFinished)
        return;
    startUpFinished = true;
    const QPixmap checked = resourceBitmap(2675);
    const QPixmap unchecked = resourceBitmap(2676);
    for (int command = commandNumber(Command::FirstMultiplicationRow);
         command <= commandNumber(Command::DivisionMemory); ++command)
        window->setRowFaces(static_cast<Command>(command), unchecked, checked);
    // With one child or none the start asks nothing. The question comes
    // before the sound, whose module loads once the question has been painted.
    if (progress.isOn() && progress.open()) {
        if (classChildren) {
            classChildren->refresh();
            startClassSending();
        }
        if (WhoPractisesDialog::isNeeded(progress.recorder().record()))
            guarded([this] { progress.settleWhoPractises(); });
    }
    playStartUpSound();
    showWhoPractises();
    tellClassRefusal();
    // After a box or the question the keyboard goes back to the main window,
    // or its keys do nothing.
    window->activateWindow();
}

void Application::playStartUpSound()
{
    if (startUpSoundPlayed)
        return;
    startUpSoundPlayed = true;
    if (programSettings.sound() != 0)
        soundPlayer.play(QStringLiteral("hihoo.wav"));
}

bool Application::askWhoPractises()
{
    PracticeRecord& record = progress.recorder().record();
    // The class's list may have changed since it was last read; the question
    // shows it as soon as it is in. A read begun a moment ago (at start) will do.
    if (classChildren) {
        if (!classChildren->isReading())
            classChildren->refresh();
        startClassSending();
    }
    WhoPractisesDialog dialog(record, window.get());
    if (!startUpSoundPlayed)
        startQuestion = &dialog;
    openQuestion = &dialog;
    const bool chosen = dialogs.run(dialog) == QDialog::Accepted;
    startQuestion = nullptr;
    openQuestion = nullptr;
    if (chosen)
        if (const std::optional<qint64> id = record.currentChild())
            if (const std::optional<Child> child = record.findChild(*id))
                window->showMessage(greeting(child->name,
                    todaysTaskCount(
                        record.factSummaries(*id, currentDateTime().date()), programSettings.taskCount())));
    showWhoPractises();
    return chosen;
}

bool Application::isReadingClassChildren() const
{
    return classChildren && classChildren->isReading();
}

void Application::classChildrenRead(const ClassChildrenRead& read)
{
    if (openQuestion)
        openQuestion->showChildren();
    noteClassServer(read.status, read.message);
}

void Application::noteClassServer(ClassServerStatus status, const QString& serverText)
{
    if (classRefusal.note(status)) {
        classRefusalToTell = ClassServerRefusal::message(serverText);
        tellClassRefusal();
    }
}

void Application::tellClassRefusal()
{
    // Never over a run or a question: told once the dialog has closed.
    if (!window || QApplication::activeModalWidget() || openQuestion)
        return;
    if (!classPasswordToTell.isEmpty())
        showMessageBox(window.get(), std::exchange(classPasswordToTell, QString()), programCaption,
            MessageButtons::Ok, MessageIcon::Information);
    if (classRefusalToTell.isEmpty())
        return;
    showMessageBox(window.get(), std::exchange(classRefusalToTell, QString()), programCaption,
        MessageButtons::Ok, MessageIcon::Exclamation);
    window->activateWindow();
}

void Application::showWhoPractises()
{
    window->setWindowTitle(progress.captionWithChild(programCaption));
}

int Application::run()
{
    connect(this, &Application::endRequested, qApp, [](int exitCode) { QCoreApplication::exit(exitCode); });
    start();
    const int status = QApplication::exec();
    window.reset();
    return status;
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // Once the window's first frame is drawn (the queued call runs after it
    // has gone to the screen), the start is finished.
    if (!startUpFinished && event->type() == QEvent::Paint && watched == background)
        QMetaObject::invokeMethod(this, &Application::finishStartUp, Qt::QueuedConnection);
    // Likewise the start-up sound once the question at start is on the screen.
    if (startQuestion && event->type() == QEvent::Paint && watched == startQuestion) {
        startQuestion = nullptr;
        QMetaObject::invokeMethod(this, &Application::playStartUpSound, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void Application::dispatch(int number)
{
    const std::optional<CommandEntry> entry = commandEntry(number);
    if (!entry)
        return;
    guarded([this, &entry] { carryOut(*entry); });
    // The teacher may have changed the class's children in the class view.
    if (entry->command == Command::ClassOverview && classChildren)
        classChildren->refresh();
    // A command may have changed who practises, or whether anyone is recorded.
    if (window)
        showWhoPractises();
    tellClassRefusal();
    // After a modal dialog the input focus may be left nowhere; the accelerator
    // keys only work while the main window is active.
    if (window)
        window->activateWindow();
}

void Application::carryOut(const CommandEntry& entry)
{
    switch (entry.area) {
    case CommandArea::Rows:
        return rowCommands->carryOut(entry.command);
    case CommandArea::Settings:
        return settingsCommands->carryOut(entry.command);
    case CommandArea::Help:
        return helpCommands->carryOut(entry.command);
    case CommandArea::Program:
        return programCommands->carryOut(entry.command);
    case CommandArea::Progress:
        return progressCommands->carryOut(entry.command);
    }
}

void Application::guarded(const std::function<void()>& handler)
{
    ErrorChoice choice = ErrorChoice::Continue;
    try {
        handler();
    } catch (const std::exception& error) {
        choice = reportError(window.get(), error);
    } catch (...) {
        choice = reportUnknownError(window.get());
    }
    if (choice == ErrorChoice::End)
        emit endRequested(1);
}
