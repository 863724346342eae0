// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "helpcommands.h"
#include "mainwindow.h"
#include "programcommands.h"
#include "rowcommands.h"

#include "exercise/exercisedialog.h"
#include "platform/applicationname.h"
#include "platform/clock.h"
#include "platform/dialogrunner.h"
#include "platform/errorreport.h"
#include "platform/helpclient.h"
#include "platform/helpviewerclient.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "platform/soundplayer.h"
#include "practice/mixedrowsdialog.h"
#include "practice/practicerun.h"
#include "practice/weakfacts.h"
#include "progress/childrendialog.h"
#include "progress/masterymapdialog.h"
#include "progress/practicerecorder.h"
#include "progress/whopractisesdialog.h"
#include "rewards/newjokedialog.h"
#include "rewards/praiselistdialog.h"
#include "rewards/rewardkinddialog.h"
#include "settings/backgrounddialog.h"
#include "settings/choosetaskcolour.h"
#include "settings/countdialog.h"
#include "settings/fontsdialog.h"
#include "settings/sounddialog.h"
#include "ui/pictureview.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {
// The latest moment, after the window was shown, for the rest of the start.
constexpr int StartUpFinishAtTheLatest = 500;

QPixmap resourceBitmap(int id)
{
    return QPixmap(QStringLiteral(":/bitmaps/%1.xpm").arg(id));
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
    qApp->installEventFilter(this);
}

Application::~Application() = default;

void Application::createMainWindow()
{
    background = new PictureView(programSettings.backgroundName(), programCaption);
    window = std::make_unique<MainWindow>(programCaption, background);
    window->setCanClose([this] {
        help.quitIfUsed();
        return true;
    });
    help.setMainWindow(window.get());
    progress.setWindow(window.get());
    window->setMenuCommandFilter([this](int command) { return help.filterMenuCommand(command); });
    connect(window.get(), &MainWindow::commandChosen, this, &Application::dispatch);
    rowCommands = std::make_unique<RowCommands>(*window, dialogs, programSettings, soundPlayer, progress);
    helpCommands = std::make_unique<HelpCommands>(*window, dialogs, help, helpClient, programs);
    programCommands = std::make_unique<ProgramCommands>(*window, programs);
}

void Application::start()
{
    createMainWindow();
    if (QAction* item = window->menuItem(commandNumber(Command::RecordProgress)))
        item->setChecked(progress.isOn());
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
    if (programSettings.sound() != 0)
        soundPlayer.play(QStringLiteral("hihoo.wav"));
    window->setWindowIcon(QIcon(QStringLiteral(":/icons/1001.svg")));
    const QPixmap checked = resourceBitmap(2675);
    const QPixmap unchecked = resourceBitmap(2676);
    for (int command = commandNumber(Command::FirstMultiplicationRow);
         command <= commandNumber(Command::DivisionMemory); ++command)
        window->setRowFaces(command, unchecked, checked);
    // With one child or none the start asks nothing.
    if (progress.isOn() && progress.open() && WhoPractisesDialog::isNeeded(progress.recorder().getRecord()))
        guarded([this] {
            WhoPractisesDialog dialog(progress.recorder().getRecord(), window.get());
            dialogs.run(dialog);
        });
    // After a box or the question the keyboard goes back to the main window,
    // or its keys do nothing.
    window->activateWindow();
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
    return QObject::eventFilter(watched, event);
}

void Application::dispatch(int number)
{
    const std::optional<CommandEntry> entry = commandEntry(number);
    if (!entry)
        return;
    guarded([this, &entry] { carryOut(*entry); });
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
        return carryOutSettingsCommand(entry.command);
    case CommandArea::Help:
        return helpCommands->carryOut(entry.command);
    case CommandArea::Program:
        return programCommands->carryOut(entry.command);
    case CommandArea::Progress:
        return carryOutProgressCommand(entry.command);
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

std::function<void(int)> Application::dialogHelp()
{
    return [this](int context) { help.showTopic(context); };
}

void Application::carryOutSettingsCommand(Command command)
{
    switch (command) {
    case Command::TaskCount:
        runCountDialog(Settings::Count::Tasks);
        // Whatever the dialog did, the next run has the count the file holds.
        programSettings.takeTaskCountFromFile();
        return;
    case Command::JokeCount:
        runCountDialog(Settings::Count::Jokes);
        silentIfUnwritten(programSettings.takeJokeCountFromFile());
        return;
    case Command::PraiseList: {
        PraiseListDialog dialog(window.get(), programSettings, dialogHelp(), 1);
        dialogs.run(dialog);
        return;
    }
    case Command::EnterJoke:
        return enterJoke();
    case Command::Fonts: {
        FontsDialog dialog(window.get(), programSettings, dialogHelp(), 3098);
        dialogs.run(dialog);
        return;
    }
    case Command::TaskColour:
        chooseTaskColour(window.get(), programSettings);
        return;
    case Command::Background:
        return chooseBackground();
    case Command::Sound:
        return chooseSound();
    case Command::RewardKind: {
        RewardKindDialog dialog(window.get(), programSettings, dialogHelp(), 4567);
        dialogs.run(dialog);
        return;
    }
    default:
        return;
    }
}

void Application::runCountDialog(Settings::Count count)
{
    CountDialog dialog(window.get(), programSettings, count, 3032);
    if (count == Settings::Count::Jokes)
        dialog.setWindowTitle(QStringLiteral("Anzahl der Witze ändern"));
    dialogs.run(dialog);
}

void Application::enterJoke()
{
    // The joke goes under the first free number above the count and joins
    // the jokes that can be drawn, so the next one typed gets a new number
    // as well.
    NewJokeDialog dialog(window.get(), programSettings.jokeCount() + 1, 7838);
    if (dialogs.run(dialog) == TemplateDialog::IdOk)
        silentIfUnwritten(programSettings.setJokeCount(static_cast<qint16>(dialog.getJokeNumber())));
}

void Application::chooseBackground()
{
    PictureChoice pictures = backgroundChoices(programSettings);
    BackgroundDialog dialog(window.get(), pictures, dialogHelp(), 2200);
    if (dialogs.run(dialog) != BackgroundDialog::IdOk || pictures.selectedIndex < 0)
        return;
    const QString name = pictures.selectedString();
    const QString shown = background->getPictureFile();
    background->setPictureFile(name);
    // A picture that cannot be read has been reported; the old one stays on
    // screen and stays the setting, so the next start does not fail on it.
    if (!background->loadPicture()) {
        background->setPictureFile(shown);
        return;
    }
    silentIfUnwritten(programSettings.setBackgroundName(name));
}

void Application::chooseSound()
{
    SoundDialog dialog(window.get(), programSettings.sound() != 0, 8500);
    const bool confirmed = dialogs.run(dialog) == SoundDialog::IdOk;
    // Cancel writes the setting back unchanged; OK stores 1 or 0.
    const qint16 sound = confirmed ? qint16(dialog.isSoundOn() ? 1 : 0) : programSettings.sound();
    silentIfUnwritten(programSettings.setSound(sound));
}

void Application::carryOutProgressCommand(Command command)
{
    switch (command) {
    case Command::Children:
        if (progress.isAtHand()) {
            ChildrenDialog dialog(progress.recorder().getRecord(), window.get());
            dialogs.run(dialog);
        }
        return;
    case Command::RecordProgress:
        return switchRecording();
    case Command::Progress:
        if (progress.isAtHand()) {
            MasteryMapDialog dialog(progress.recorder().getRecord(), currentDateTime().date(), window.get());
            dialogs.run(dialog);
        }
        return;
    case Command::WeakFacts:
        return practiseWeakFacts();
    case Command::MixedRows:
        return practiseMixedRows();
    default:
        return;
    }
}

void Application::switchRecording()
{
    progress.setOn(!progress.isOn());
    silentIfUnwritten(programSettings.setRecordsProgress(progress.isOn()));
    if (QAction* item = window->menuItem(commandNumber(Command::RecordProgress)))
        item->setChecked(progress.isOn());
}

// The practice runs' own generator: seeded from the clock, so the shared
// random source of the row runs keeps its sequence.
static QRandomGenerator practiceGenerator()
{
    return QRandomGenerator(quint32(currentDateTime().toMSecsSinceEpoch() & 0xFFFFFFFF));
}

void Application::practiseWeakFacts()
{
    if (!progress.isAtHand())
        return;
    // The child practising now; reading the record sets up nobody.
    const PracticeRecord& record = progress.recorder().getRecord();
    std::optional<qint64> child = record.currentChild();
    if (!child && !record.children().isEmpty())
        child = record.children().first().id;
    QRandomGenerator random = practiceGenerator();
    std::vector<Fact> plan;
    if (child)
        plan = weakFacts(record.factSummaries(*child), programSettings.taskCount(), random);
    if (plan.empty()) {
        showMessageBox(window.get(),
            QStringLiteral("Es sind noch keine Aufgaben aufgezeichnet. Übe zuerst ein paar Reihen, "
                           "dann kannst du hier die schwachen Aufgaben üben."),
            programCaption, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    runPractice(QStringLiteral("Schwache Aufgaben"),
        std::make_unique<PracticeRun>(std::move(plan), programSettings.praiseCount(), std::move(random)));
}

void Application::practiseMixedRows()
{
    MixedChoice choice = programSettings.mixedChoice();
    MixedRowsDialog dialog(window.get(), choice);
    if (dialogs.run(dialog) != TemplateDialog::IdOk)
        return;
    silentIfUnwritten(programSettings.setMixedChoice(choice));
    QRandomGenerator random = practiceGenerator();
    std::vector<Fact> plan = drawMixed(chosenFacts(choice), programSettings.taskCount(), random);
    runPractice(QStringLiteral("Gemischte Reihen"),
        std::make_unique<PracticeRun>(std::move(plan), programSettings.praiseCount(), std::move(random)));
}

void Application::runPractice(const QString& caption, std::unique_ptr<TaskSource> tasks)
{
    ExerciseDialog dialog(window.get(), QStringLiteral("zumo.bmp"), caption, std::move(tasks),
        programSettings, soundPlayer, 3030);
    dialog.setAnswerObserver(progress.observerForRun());
    dialogs.run(dialog);
    progress.reportFailure();
}
