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
#include "platform/inifile.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "platform/soundplayer.h"
#include "practice/mixedchoicefile.h"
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
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <limits>

namespace {
const QString& profileFile = SettingsFileName;
// The latest moment, after the window was shown, for the rest of the start.
constexpr int StartUpFinishAtTheLatest = 500;

const QString ProgressSection = QStringLiteral("Fortschritt");
const QString RecordKey = QStringLiteral("Aufzeichnen");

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
    , settings(profileFile)
    , taskCount(settings.getTaskCount())
    , recorder(std::make_unique<PracticeRecorder>(PracticeRecord::defaultPath()))
    , recording(IniFile::readInt(ProgressSection, RecordKey, 1, profileFile) != 0)
{
    qApp->installEventFilter(this);
}

Application::~Application() = default;

void Application::initMainWindow()
{
    backgroundView = new PictureView(settings.getBackgroundName(), programCaption);
    frame = std::make_unique<MainWindow>(programCaption, backgroundView);
    frame->setCanClose([this] { return canClose(); });
    frame->setMenuCommandFilter([this](int command) { return filterMenuCommand(command); });
    connect(frame.get(), &MainWindow::commandChosen, this, &Application::dispatch);
}

void Application::initInstance()
{
    initMainWindow();
    if (QAction* item = frame->menuItem(::CmRecordProgress))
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
    if (settings.getSound() != 0)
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
    if (helpUsed != 0)
        helpClient.quit();
    return true;
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // Once the window's first frame is drawn (the queued call runs after it
    // has gone to the screen), the start is finished.
    if (!startUpFinished && event->type() == QEvent::Paint && watched == backgroundView)
        QMetaObject::invokeMethod(this, &Application::finishStartUp, Qt::QueuedConnection);
    return processAppMsg(watched, event);
}

bool Application::processAppMsg(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A release of F1 in another program's window is never seen here.
    if (type == QEvent::ApplicationDeactivate)
        f1Down = false;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && !key->isAutoRepeat())
        f1Down = type == QEvent::KeyPress;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (type == QEvent::KeyPress && key->key() == Qt::Key_F1 && menuItemHelp(widget))
        return true;
    // Keys count only in the main window itself: not in an open menu, nor
    // while a dialog runs.
    if (type != QEvent::KeyPress || !frame || !widget || widget->window() != frame.get()
        || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    if (key->key() == Qt::Key_F1) {
        if (key->modifiers() & Qt::ShiftModifier) {
            // The question mark shows over the main window only: a dialog that
            // an accelerator opens meanwhile keeps its own cursor.
            if (!helpMode) {
                helpCursor = QCursor(QPixmap(QStringLiteral(":/cursors/24000.xpm")), 0, 0);
                frame->setCursor(*helpCursor);
            }
            helpMode = 1;
        } else if (!key->isAutoRepeat()) {
            helpTaken(helpClient.index());
        }
        return true;
    }
    if (key->key() == Qt::Key_Escape && helpMode) {
        endHelpMode();
        helpCursor.reset();
        return true;
    }
    return false;
}

bool Application::menuItemHelp(QWidget* receiver)
{
    auto* menu = qobject_cast<QMenu*>(receiver);
    if (!menu || !frame || menu != QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    // Only the main window's own items: their object names carry the command.
    const QAction* item = menu->activeAction();
    const QString name = item ? item->objectName() : QString();
    bool isCommand = false;
    const int command = name.startsWith(QLatin1String("command")) ? name.mid(7).toInt(&isCommand) : 0;
    if (!isCommand || frame->menuItem(command) != item)
        return false;
    // The menu closes, as after choosing the item, and its topic opens.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    helpTaken(helpClient.context(command));
    return true;
}

bool Application::filterMenuCommand(int command)
{
    if (!helpMode && !f1Down)
        return false;
    endHelpMode();
    helpTaken(helpClient.context(command));
    return true;
}

bool Application::helpTaken(bool taken)
{
    // A help key that does nothing leaves a child guessing, so a request the
    // help engine could not take is said, over the window it came from.
    if (!taken) {
        QWidget* owner = QApplication::activeModalWidget();
        showMessageBox(owner ? owner : frame.get(), helpNotStartedText());
    }
    return taken;
}

void Application::endHelpMode()
{
    // The cursor the window has under it returns with the mode's end.
    if (helpMode && frame)
        frame->unsetCursor();
    helpMode = 0;
}

void Application::dispatch(int command)
{
    using Handler = void (Application::*)(int);
    static const QHash<int, Handler> Table = [] {
        QHash<int, Handler> t;
        for (int n = 1010; n <= 1029; ++n)
            t.insert(n, &Application::cmMultiplicationRow);
        for (int n = 1030; n <= 1039; ++n)
            t.insert(n, &Application::cmDivisionRow);
        t.insert(1042, &Application::cmMultiplicationRow);
        t.insert(1043, &Application::cmMultiplicationRow);
        t.insert(1045, &Application::cmDivisionRow);
        t.insert(1046, &Application::cmDivisionRow);
        t.insert(1040, &Application::cmAnyRow);
        t.insert(1041, &Application::cmAnyRow);
        t.insert(1044, &Application::cmMemory);
        t.insert(1047, &Application::cmMemory);
        t.insert(9006, &Application::cmTaskCount);
        t.insert(116, &Application::cmJokeCount);
        t.insert(108, &Application::cmPraise);
        t.insert(2, &Application::cmEnterJoke);
        t.insert(6, &Application::cmFonts);
        t.insert(7, &Application::cmTaskColour);
        t.insert(113, &Application::cmBackground);
        t.insert(117, &Application::cmSound);
        t.insert(107, &Application::cmRewardKind);
        t.insert(::CmExit, &Application::cmExit);
        t.insert(1, &Application::cmManual);
        t.insert(2001, &Application::cmHelpIndex);
        t.insert(2002, &Application::cmHelpOnHelp);
        t.insert(3000, &Application::cmCatalogue);
        t.insert(3, &Application::cmContact);
        t.insert(2009, &Application::cmAbout);
        t.insert(114, &Application::cmClock);
        t.insert(115, &Application::cmCalculator);
        t.insert(::CmChildren, &Application::cmChildren);
        t.insert(::CmRecordProgress, &Application::cmRecordProgress);
        t.insert(::CmProgress, &Application::cmProgress);
        t.insert(::CmWeakFacts, &Application::cmWeakFacts);
        t.insert(::CmMixedRows, &Application::cmMixedRows);
        return t;
    }();
    const Handler handler = Table.value(command);
    if (!handler)
        return;
    guarded([this, handler, command] { (this->*handler)(command); });
    // After a modal dialog the input focus may be left nowhere; the accelerator
    // keys only work while the main window is active.
    if (frame)
        frame->activateWindow();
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
    runCountDialog(1);
    taskCount = static_cast<qint16>(
        IniFile::readInt(QStringLiteral("Parameter"), QStringLiteral("Aufgaben"), 5, profileFile));
}

void Application::cmJokeCount(int)
{
    runCountDialog(0);
    settings.setJokeCount(static_cast<qint16>(
        IniFile::readInt(QStringLiteral("Parameter"), QStringLiteral("Witze"), 20, profileFile)));
}

void Application::cmPraise(int)
{
    PraiseListDialog dialog(
        frame.get(), [this](int context) { dialogHelp(context); }, 1);
    dialog.exec();
}

void Application::cmEnterJoke(int)
{
    // The joke goes under the first free number above the count and joins
    // the jokes that can be drawn, so the next one typed gets a new number
    // as well.
    NewJokeDialog dialog(frame.get(), settings.getJokeCount() + 1, 7838);
    if (dialog.exec() == TemplateDialog::IdOk)
        settings.setJokeCount(static_cast<qint16>(dialog.getJokeNumber()));
}

void Application::cmFonts(int)
{
    FontsDialog dialog(
        frame.get(), [this](int context) { dialogHelp(context); }, 3098);
    dialog.exec();
}

void Application::cmTaskColour(int)
{
    chooseTaskColour(frame.get(), profileFile);
}

void Application::cmBackground(int)
{
    PictureChoice pictures = backgroundChoices(profileFile);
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
    settings.setBackgroundName(name);
}

void Application::cmSound(int)
{
    qint16 sound = settings.getSound();
    SoundDialog dialog(frame.get(), &sound, 8500);
    dialog.exec();
    settings.setSound(sound);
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
    helpUsed = helpTaken(helpClient.index()) ? 1 : 0;
}

void Application::cmHelpOnHelp(int)
{
    helpUsed = helpTaken(helpClient.helpOnHelp()) ? 1 : 0;
}

void Application::cmCatalogue(int)
{
    helpUsed = helpTaken(helpClient.context(3000)) ? 1 : 0;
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
    ExerciseDialog dialog(frame.get(), QStringLiteral("zumo.bmp"), caption, row, taskCount,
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
    answer.fact = FactKey { static_cast<Arithmetic>(task.kind), task.row, task.number };
    switch (task.outcome) {
    case AnswerOutcome::RightFirstTry:
        answer.result = AnswerResult::RightFirstTry;
        break;
    case AnswerOutcome::RightAfterRetry:
        answer.result = AnswerResult::RightAfterRetry;
        break;
    case AnswerOutcome::Solved:
        answer.result = AnswerResult::Solved;
        break;
    }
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
    IniFile::writeText(
        ProgressSection, RecordKey, recording ? QStringLiteral("1") : QStringLiteral("0"), profileFile);
    if (QAction* item = frame->menuItem(::CmRecordProgress))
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
        plan = weakFacts(record.factSummaries(*child), taskCount, random);
    if (plan.empty()) {
        showMessageBox(frame.get(),
            QStringLiteral("Es sind noch keine Aufgaben aufgezeichnet. Übe zuerst ein paar Reihen, "
                           "dann kannst du hier die schwachen Aufgaben üben."),
            programCaption, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    runPractice(QStringLiteral("Schwache Aufgaben"),
        std::make_unique<PracticeRun>(std::move(plan), ExerciseDialog::readPraiseCount(), std::move(random)));
}

void Application::cmMixedRows(int)
{
    MixedChoice choice = readMixedChoice(profileFile);
    if (!runMixedRowsDialog(choice))
        return;
    writeMixedChoice(choice, profileFile);
    QRandomGenerator random = practiceGenerator();
    std::vector<Fact> plan = drawMixed(chosenFacts(choice), taskCount, random);
    runPractice(QStringLiteral("Gemischte Reihen"),
        std::make_unique<PracticeRun>(std::move(plan), ExerciseDialog::readPraiseCount(), std::move(random)));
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
    MemoryGameDialog game(frame.get(), row, kind, 5647);
    game.exec();
}

void Application::runCountDialog(int kind)
{
    CountDialog dialog(frame.get(), kind, 3032);
    if (kind == 0)
        dialog.setWindowTitle(QStringLiteral("Anzahl der Witze ändern"));
    dialog.exec();
}

void Application::dialogHelp(int context)
{
    helpUsed = helpTaken(helpClient.context(context)) ? 1 : 0;
}

void Application::endMessageLoop(int exitCode)
{
    QCoreApplication::exit(exitCode);
}
