// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "mainwindow.h"
#include "outsideprograms.h"
#include "resources/menus.h"
#include "rowcommand.h"

#include "exercise/exercisedialog.h"
#include "exercise/rowchoicedialog.h"
#include "memory/memorygamedialog.h"
#include "platform/applicationname.h"
#include "platform/clock.h"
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
#include "ui/centreddialog.h"
#include "ui/pictureview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTimer>
#include <limits>

namespace {
// The latest moment, after the window was shown, for the rest of the start.
constexpr int StartUpFinishAtTheLatest = 500;

QPixmap resourceBitmap(int id)
{
    return QPixmap(QStringLiteral(":/bitmaps/%1.xpm").arg(id));
}
}

Application::Application(SoundPlayer& sound, HelpClient* help, Launcher* launcher)
    : soundPlayer(sound)
    , ownHelp(help ? nullptr
                   : std::make_unique<HelpViewerClient>(
                       HelpViewerClient::defaultViewer(), HelpViewerClient::defaultFifo()))
    , ownLauncher(launcher ? nullptr : std::make_unique<SystemLauncher>())
    , helpClient(help ? *help : *ownHelp)
    , programs(launcher ? *launcher : *ownLauncher)
    , programCaption(windowCaption())
    , settings(SettingsFileName)
    , recorder(std::make_unique<PracticeRecorder>(PracticeRecord::defaultPath()))
    , recording(settings.recordsProgress())
    , help(helpClient)
{
    qApp->installEventFilter(this);
}

Application::~Application() = default;

void Application::initMainWindow()
{
    backgroundView = new PictureView(settings.backgroundName(), programCaption);
    frame = std::make_unique<MainWindow>(programCaption, backgroundView);
    frame->setCanClose([this] { return canClose(); });
    help.setMainWindow(frame.get());
    frame->setMenuCommandFilter([this](int command) { return help.filterMenuCommand(command); });
    connect(frame.get(), &MainWindow::commandChosen, this, &Application::dispatch);
}

void Application::initInstance()
{
    initMainWindow();
    if (QAction* item = frame->menuItem(commandNumber(Command::RecordProgress)))
        item->setChecked(recording);
    frame->show();
    // Without a window manager nothing else gives the new window the keyboard.
    frame->activateWindow();
    // Should the window never be painted (started minimised), the rest of the
    // start still comes, a moment later.
    QTimer::singleShot(StartUpFinishAtTheLatest, this, &Application::finishStartUp);
}

void Application::finishStartUp()
{
    if (startUpFinished)
        return;
    startUpFinished = true;
    if (settings.sound() != 0)
        soundPlayer.play(QStringLiteral("hihoo.wav"));
    frame->setWindowIcon(QIcon(QStringLiteral(":/icons/1001.svg")));
    const QPixmap checked = resourceBitmap(2675);
    const QPixmap unchecked = resourceBitmap(2676);
    for (int command = 1010; command <= 1047; ++command)
        frame->setMenuItemBitmaps(command, unchecked, checked);
    // With one child or none the start asks nothing.
    if (recording && openRecord() && WhoPractisesDialog::isNeeded(recorder->getRecord()))
        guarded([this] { runWhoPractisesDialog(); });
    // After a box or the question the keyboard goes back to the main window,
    // or its keys do nothing.
    frame->activateWindow();
}

int Application::run()
{
    initInstance();
    const int status = QApplication::exec();
    frame.reset();
    return status;
}

bool Application::canClose()
{
    help.quitIfUsed();
    return true;
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // Once the window's first frame is drawn (the queued call runs after it
    // has gone to the screen), the start is finished.
    if (!startUpFinished && event->type() == QEvent::Paint && watched == backgroundView)
        QMetaObject::invokeMethod(this, &Application::finishStartUp, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void Application::dispatch(int number)
{
    const std::optional<CommandEntry> entry = commandEntry(number);
    if (!entry)
        return;
    const Command command = entry->command;
    guarded([this, command] { carryOut(command); });
    // After a modal dialog the input focus may be left nowhere; the accelerator
    // keys only work while the main window is active.
    if (frame)
        frame->activateWindow();
}

void Application::carryOut(Command command)
{
    switch (command) {
    case Command::AnyMultiplicationRow:
    case Command::AnyDivisionRow:
        return cmAnyRow(commandNumber(command));
    case Command::MultiplicationMemory:
    case Command::DivisionMemory:
        return cmMemory(commandNumber(command));
    case Command::TaskCount:
        return cmTaskCount(0);
    case Command::JokeCount:
        return cmJokeCount(0);
    case Command::PraiseList:
        return cmPraise(0);
    case Command::EnterJoke:
        return cmEnterJoke(0);
    case Command::Fonts:
        return cmFonts(0);
    case Command::TaskColour:
        return cmTaskColour(0);
    case Command::Background:
        return cmBackground(0);
    case Command::Sound:
        return cmSound(0);
    case Command::RewardKind:
        return cmRewardKind(0);
    case Command::Exit:
        return cmExit(0);
    case Command::Manual:
        return cmManual(0);
    case Command::HelpIndex:
        return cmHelpIndex(0);
    case Command::HelpOnHelp:
        return cmHelpOnHelp(0);
    case Command::Catalogue:
        return cmCatalogue(0);
    case Command::Contact:
        return cmContact(0);
    case Command::About:
        return cmAbout(0);
    case Command::Clock:
        return cmClock(0);
    case Command::Calculator:
        return cmCalculator(0);
    case Command::Children:
        return cmChildren(0);
    case Command::RecordProgress:
        return cmRecordProgress(0);
    case Command::Progress:
        return cmProgress(0);
    case Command::WeakFacts:
        return cmWeakFacts(0);
    case Command::MixedRows:
        return cmMixedRows(0);
    default:
        // The rows of the menu.
        return cmMultiplicationRow(commandNumber(command));
    }
}
void Application::guarded(const std::function<void()>& handler)
{
    ErrorChoice choice = ErrorChoice::Continue;
    try {
        handler();
    } catch (const std::exception& error) {
        choice = reportError(frame.get(), error);
    } catch (...) {
        choice = reportUnknownError(frame.get());
    }
    if (choice == ErrorChoice::End)
        endMessageLoop(1);
}

void Application::cmMultiplicationRow(int command)
{
    frame->checkMenuItem(command);
    const RowCommand row = rowCommandFor(command);
    runExercise(rowCaption(row.row), row.row, row.operation);
}

void Application::cmDivisionRow(int command)
{
    cmMultiplicationRow(command);
}

void Application::cmAnyRow(int command)
{
    if (const std::optional<int> row = chooseRow(command))
        runExercise(anyRowCaption(*row), *row, rowCommandFor(command).operation);
}

void Application::cmMemory(int command)
{
    if (const std::optional<int> row = chooseRow(command))
        runMemory(*row, rowCommandFor(command).operation);
}

std::optional<int> Application::chooseRow(int command)
{
    frame->checkMenuItem(command);
    int row = rowCommandFor(command).row;
    int result = 1;
    runRowDialog(row, result);
    if (result == 1 && row != 0)
        return row;
    return std::nullopt;
}

void Application::cmTaskCount(int)
{
    runCountDialog(Settings::Count::Tasks);
    // Whatever the dialog did, the next run has the count the file holds.
    settings.takeTaskCountFromFile();
}

void Application::cmJokeCount(int)
{
    runCountDialog(Settings::Count::Jokes);
    silentIfUnwritten(settings.takeJokeCountFromFile());
}

void Application::cmPraise(int)
{
    PraiseListDialog dialog(
        frame.get(), settings, [this](int context) { dialogHelp(context); }, 1);
    dialog.exec();
}

void Application::cmEnterJoke(int)
{
    // The joke goes under the first free number above the count and joins
    // the jokes that can be drawn, so the next one typed gets a new number
    // as well.
    NewJokeDialog dialog(frame.get(), settings.jokeCount() + 1, 7838);
    if (dialog.exec() == TemplateDialog::IdOk)
        silentIfUnwritten(settings.setJokeCount(static_cast<qint16>(dialog.getJokeNumber())));
}

void Application::cmFonts(int)
{
    FontsDialog dialog(
        frame.get(), settings, [this](int context) { dialogHelp(context); }, 3098);
    dialog.exec();
}

void Application::cmTaskColour(int)
{
    chooseTaskColour(frame.get(), settings);
}

void Application::cmBackground(int)
{
    PictureChoice pictures = backgroundChoices(settings);
    BackgroundDialog dialog(
        frame.get(), pictures, [this](int context) { dialogHelp(context); }, 2200);
    if (dialog.exec() != BackgroundDialog::IdOk || pictures.selIndex < 0)
        return;
    const QString name = pictures.getSelString();
    const QString shown = backgroundView->getPictureFile();
    backgroundView->setPictureFile(name);
    // A picture that cannot be read has been reported; the old one stays on
    // screen and stays the setting, so the next start does not fail on it.
    if (!backgroundView->loadPicture()) {
        backgroundView->setPictureFile(shown);
        return;
    }
    silentIfUnwritten(settings.setBackgroundName(name));
}

void Application::cmSound(int)
{
    SoundDialog dialog(frame.get(), settings.sound() != 0, 8500);
    const bool confirmed = dialog.exec() == SoundDialog::IdOk;
    // Cancel writes the setting back unchanged; OK stores 1 or 0.
    const qint16 sound = confirmed ? qint16(dialog.isSoundOn() ? 1 : 0) : settings.sound();
    silentIfUnwritten(settings.setSound(sound));
}

void Application::cmRewardKind(int)
{
    RewardKindDialog dialog(
        frame.get(), settings, [this](int context) { dialogHelp(context); }, 4567);
    dialog.exec();
}

void Application::cmExit(int)
{
    frame->close();
}

void Application::cmManual(int)
{
    // The desktop's opener gets the page as one argument. Without a browser
    // it would show nothing, so then the help viewer shows the manual: it
    // renders web pages too, and F2 always shows the manual.
    if (programs.hasWebBrowser()
        && programs.start(documentOpeners(), { QDir::current().absoluteFilePath(manualFile()) })
            == LaunchResult::Started)
        return;
    helpClient.manual();
}

void Application::cmHelpIndex(int)
{
    help.showIndex();
}

void Application::cmHelpOnHelp(int)
{
    help.showHelpOnHelp();
}

void Application::cmCatalogue(int)
{
    help.showTopic(commandNumber(Command::Catalogue));
}

void Application::cmContact(int)
{
    CentredDialog dialog(frame.get(), 7800);
    dialog.exec();
}

void Application::cmAbout(int)
{
    CentredDialog dialog(frame.get(), 22000);
    dialog.exec();
}

void Application::cmClock(int)
{
    // Only a program not found is reported; one that fails to start is not.
    if (programs.start(clockPrograms()) == LaunchResult::NotFound)
        showMessageBox(frame.get(), clockNotFoundText());
}

void Application::cmCalculator(int)
{
    if (programs.start(calculatorPrograms()) == LaunchResult::NotFound)
        showMessageBox(frame.get(), calculatorNotFoundText());
}

void Application::runExercise(const QString& caption, int row, int operation)
{
    ExerciseDialog dialog(frame.get(), QStringLiteral("zumo.bmp"), caption, row, settings.taskCount(),
        static_cast<Operation>(operation), settings, soundPlayer, 3030);
    if (recording && openRecord())
        dialog.setAnswerObserver(this);
    dialog.exec();
    // A failed write is told after the run, never in the child's way.
    reportRecordFailure();
}

void Application::taskAnswered(const AnsweredTask& task)
{
    RecordedAnswer answer;
    answer.fact = task.fact;
    answer.result = task.outcome;
    answer.milliseconds = task.milliseconds;
    answer.time = currentDateTime();
    recorder->append(answer);
}

bool Application::openRecord(bool* told)
{
    recorder->open();
    bool shown = false;
    const QString moved = recorder->takeMovedAside();
    if (!moved.isEmpty()) {
        showMessageBox(frame.get(),
            QStringLiteral("Die Fortschrittsdatei war beschädigt. Sie wurde als „%1“ aufgehoben, "
                           "der Fortschritt beginnt neu.")
                .arg(QFileInfo(moved).fileName()),
            programCaption, MessageButtons::Ok, MessageIcon::Exclamation);
        shown = true;
    }
    shown = reportRecordFailure() || shown;
    if (told)
        *told = shown;
    return recorder->isOpen();
}

bool Application::reportRecordFailure()
{
    if (!recorder->takeFailureToReport())
        return false;
    showMessageBox(frame.get(),
        QStringLiteral(
            "Der Fortschritt kann nicht aufgezeichnet werden. Zumo läuft ohne Aufzeichnung weiter."),
        programCaption, MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}

bool Application::recordAtHand()
{
    bool told = false;
    if (openRecord(&told))
        return true;
    if (!told)
        showMessageBox(frame.get(), QStringLiteral("Der Fortschritt kann nicht geöffnet werden."),
            programCaption, MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
}

void Application::cmChildren(int)
{
    if (recordAtHand())
        runChildrenDialog();
}

void Application::cmRecordProgress(int)
{
    recording = !recording;
    silentIfUnwritten(settings.setRecordsProgress(recording));
    if (QAction* item = frame->menuItem(commandNumber(Command::RecordProgress)))
        item->setChecked(recording);
}

void Application::cmProgress(int)
{
    if (recordAtHand())
        runProgressDialog();
}

// The practice runs' own generator: seeded from the clock, so the shared
// random source of the row runs keeps its sequence.
static QRandomGenerator practiceGenerator()
{
    return QRandomGenerator(quint32(currentDateTime().toMSecsSinceEpoch() & 0xFFFFFFFF));
}

void Application::cmWeakFacts(int)
{
    if (!recordAtHand())
        return;
    // The child practising now; reading the record sets up nobody.
    const PracticeRecord& record = recorder->getRecord();
    std::optional<qint64> child = record.currentChild();
    if (!child && !record.children().isEmpty())
        child = record.children().first().id;
    QRandomGenerator random = practiceGenerator();
    std::vector<Fact> plan;
    if (child)
        plan = weakFacts(record.factSummaries(*child), settings.taskCount(), random);
    if (plan.empty()) {
        showMessageBox(frame.get(),
            QStringLiteral("Es sind noch keine Aufgaben aufgezeichnet. Übe zuerst ein paar Reihen, "
                           "dann kannst du hier die schwachen Aufgaben üben."),
            programCaption, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    runPractice(QStringLiteral("Schwache Aufgaben"),
        std::make_unique<PracticeRun>(std::move(plan), settings.praiseCount(), std::move(random)));
}

void Application::cmMixedRows(int)
{
    MixedChoice choice = settings.mixedChoice();
    if (!runMixedRowsDialog(choice))
        return;
    silentIfUnwritten(settings.setMixedChoice(choice));
    QRandomGenerator random = practiceGenerator();
    std::vector<Fact> plan = drawMixed(chosenFacts(choice), settings.taskCount(), random);
    runPractice(QStringLiteral("Gemischte Reihen"),
        std::make_unique<PracticeRun>(std::move(plan), settings.praiseCount(), std::move(random)));
}

void Application::runPractice(const QString& caption, std::unique_ptr<TaskSource> tasks)
{
    ExerciseDialog dialog(
        frame.get(), QStringLiteral("zumo.bmp"), caption, std::move(tasks), settings, soundPlayer, 3030);
    if (recording && openRecord())
        dialog.setAnswerObserver(this);
    dialog.exec();
    reportRecordFailure();
}

bool Application::runMixedRowsDialog(MixedChoice& choice)
{
    MixedRowsDialog dialog(frame.get(), choice);
    return dialog.exec() == TemplateDialog::IdOk;
}

void Application::runChildrenDialog()
{
    ChildrenDialog dialog(recorder->getRecord(), frame.get());
    dialog.exec();
}

void Application::runProgressDialog()
{
    MasteryMapDialog dialog(recorder->getRecord(), currentDateTime().date(), frame.get());
    dialog.exec();
}

void Application::runWhoPractisesDialog()
{
    WhoPractisesDialog dialog(recorder->getRecord(), frame.get());
    dialog.exec();
}

void Application::runRowDialog(int& row, int& result)
{
    RowChoiceDialog dialog(frame.get(), row, result, 3100);
    dialog.exec();
}

void Application::runMemory(int row, int kind)
{
    MemoryGameDialog game(frame.get(), row, static_cast<Operation>(kind), 5647);
    game.exec();
}

void Application::runCountDialog(Settings::Count count)
{
    CountDialog dialog(frame.get(), settings, count, 3032);
    if (count == Settings::Count::Jokes)
        dialog.setWindowTitle(QStringLiteral("Anzahl der Witze ändern"));
    dialog.exec();
}

void Application::dialogHelp(int context)
{
    help.showTopic(context);
}

void Application::endMessageLoop(int exitCode)
{
    QCoreApplication::exit(exitCode);
}
