// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "mainwindow.h"
#include "outsideprograms.h"
#include "resources/menus.h"
#include "rowcommand.h"

#include "exercise/rowchoicedialog.h"
#include "exercise/exercisedialog.h"
#include "memory/memorygamedialog.h"
#include "platform/applicationname.h"
#include "platform/clock.h"
#include "platform/errorreport.h"
#include "platform/helpclient.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "platform/inifile.h"
#include "platform/soundplayer.h"
#include "platform/helpviewerclient.h"
#include "practice/mixedchoicefile.h"
#include "practice/mixedrowsdialog.h"
#include "practice/practicerun.h"
#include "practice/weakfacts.h"
#include "progress/childrendialog.h"
#include "progress/masterymapdialog.h"
#include "progress/practicerecorder.h"
#include "progress/whopractisesdialog.h"
#include "rewards/newjokedialog.h"
#include "ui/pictureview.h"
#include "rewards/rewardkinddialog.h"
#include "rewards/praiselistdialog.h"
#include "settings/backgrounddialog.h"
#include "settings/choosetaskcolour.h"
#include "settings/countdialog.h"
#include "settings/fontsdialog.h"
#include "settings/sounddialog.h"
#include "ui/centreddialog.h"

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
const QString& ProfileFile = SettingsFileName;
// The latest moment, after the window was shown, for the rest of the start.
constexpr int StartUpFinishAtTheLatest = 500;

const QString ProgressSection = QStringLiteral("Fortschritt");
const QString RecordKey = QStringLiteral("Aufzeichnen");

QPixmap ResourceBitmap(int id)
{
    return QPixmap(QStringLiteral(":/bitmaps/%1.xpm").arg(id));
}
}

Application::Application(SoundPlayer& sound, HelpClient* help, Launcher* launcher)
    : Sound(sound)
    , OwnHelp(help ? nullptr
                   : std::make_unique<HelpViewerClient>(
                       HelpViewerClient::DefaultViewer(), HelpViewerClient::DefaultFifo()))
    , OwnLauncher(launcher ? nullptr : std::make_unique<SystemLauncher>())
    , Help(help ? *help : *OwnHelp)
    , Programs(launcher ? *launcher : *OwnLauncher)
    , Name(windowCaption())
    , settings(ProfileFile)
    , TaskCount(settings.GetTaskCount())
    , Recorder(std::make_unique<PracticeRecorder>(PracticeRecord::DefaultPath()))
    , Recording(IniFile::ReadInt(ProgressSection, RecordKey, 1, ProfileFile) != 0)
{
    qApp->installEventFilter(this);
}

Application::~Application() = default;

void Application::InitMainWindow()
{
    BackgroundView = new PictureView(settings.GetBackgroundName(), Name);
    Frame = std::make_unique<MainWindow>(Name, BackgroundView);
    Frame->SetCanClose([this] { return CanClose(); });
    Frame->SetMenuCommandFilter([this](int command) { return FilterMenuCommand(command); });
    connect(Frame.get(), &MainWindow::CommandChosen, this, &Application::Dispatch);
}

void Application::InitInstance()
{
    InitMainWindow();
    if (QAction* item = Frame->MenuItem(::CmRecordProgress))
        item->setChecked(Recording);
    Frame->show();
    // Without a window manager nothing else gives the new window the keyboard.
    Frame->activateWindow();
    // Should the window never be painted (started minimised), the rest of the
    // start still comes, a moment later.
    QTimer::singleShot(StartUpFinishAtTheLatest, this, &Application::FinishStartUp);
}

void Application::FinishStartUp()
{
    if (StartUpFinished)
        return;
    StartUpFinished = true;
    if (settings.GetSound() != 0)
        Sound.Play(QStringLiteral("hihoo.wav"));
    Frame->setWindowIcon(QIcon(QStringLiteral(":/icons/1001.svg")));
    const QPixmap checked = ResourceBitmap(2675);
    const QPixmap unchecked = ResourceBitmap(2676);
    for (int command = 1010; command <= 1047; ++command)
        Frame->SetMenuItemBitmaps(command, unchecked, checked);
    // With one child or none the start asks nothing.
    if (Recording && OpenRecord() && WhoPractisesDialog::IsNeeded(Recorder->GetRecord()))
        Guarded([this] { RunWhoPractisesDialog(); });
    // After a box or the question the keyboard goes back to the main window,
    // or its keys do nothing.
    Frame->activateWindow();
}

int Application::Run()
{
    InitInstance();
    const int status = QApplication::exec();
    Frame.reset();
    return status;
}

bool Application::CanClose()
{
    if (HelpUsed != 0)
        Help.Quit();
    return true;
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // Once the window's first frame is drawn (the queued call runs after it
    // has gone to the screen), the start is finished.
    if (!StartUpFinished && event->type() == QEvent::Paint && watched == BackgroundView)
        QMetaObject::invokeMethod(this, &Application::FinishStartUp, Qt::QueuedConnection);
    return ProcessAppMsg(watched, event);
}

bool Application::ProcessAppMsg(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A release of F1 in another program's window is never seen here.
    if (type == QEvent::ApplicationDeactivate)
        F1Down = false;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && !key->isAutoRepeat())
        F1Down = type == QEvent::KeyPress;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (type == QEvent::KeyPress && key->key() == Qt::Key_F1 && MenuItemHelp(widget))
        return true;
    // Keys count only in the main window itself: not in an open menu, nor
    // while a dialog runs.
    if (type != QEvent::KeyPress || !Frame || !widget || widget->window() != Frame.get()
        || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    if (key->key() == Qt::Key_F1) {
        if (key->modifiers() & Qt::ShiftModifier) {
            // The question mark shows over the main window only: a dialog that
            // an accelerator opens meanwhile keeps its own cursor.
            if (!HelpMode) {
                HelpCursor = QCursor(QPixmap(QStringLiteral(":/cursors/24000.xpm")), 0, 0);
                Frame->setCursor(*HelpCursor);
            }
            HelpMode = 1;
        } else if (!key->isAutoRepeat()) {
            HelpTaken(Help.Index());
        }
        return true;
    }
    if (key->key() == Qt::Key_Escape && HelpMode) {
        EndHelpMode();
        HelpCursor.reset();
        return true;
    }
    return false;
}

bool Application::MenuItemHelp(QWidget* receiver)
{
    auto* menu = qobject_cast<QMenu*>(receiver);
    if (!menu || !Frame || menu != QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    // Only the main window's own items: their object names carry the command.
    const QAction* item = menu->activeAction();
    const QString name = item ? item->objectName() : QString();
    bool isCommand = false;
    const int command = name.startsWith(QLatin1String("command")) ? name.mid(7).toInt(&isCommand) : 0;
    if (!isCommand || Frame->MenuItem(command) != item)
        return false;
    // The menu closes, as after choosing the item, and its topic opens.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    HelpTaken(Help.Context(command));
    return true;
}

bool Application::FilterMenuCommand(int command)
{
    if (!HelpMode && !F1Down)
        return false;
    EndHelpMode();
    HelpTaken(Help.Context(command));
    return true;
}

bool Application::HelpTaken(bool taken)
{
    // A help key that does nothing leaves a child guessing, so a request the
    // help engine could not take is said, over the window it came from.
    if (!taken) {
        QWidget* owner = QApplication::activeModalWidget();
        ShowMessageBox(owner ? owner : Frame.get(), HelpNotStartedText());
    }
    return taken;
}

void Application::EndHelpMode()
{
    // The cursor the window has under it returns with the mode's end.
    if (HelpMode && Frame)
        Frame->unsetCursor();
    HelpMode = 0;
}

void Application::Dispatch(int command)
{
    using Handler = void (Application::*)(int);
    static const QHash<int, Handler> table = [] {
        QHash<int, Handler> t;
        for (int n = 1010; n <= 1029; ++n)
            t.insert(n, &Application::CmMultiplicationRow);
        for (int n = 1030; n <= 1039; ++n)
            t.insert(n, &Application::CmDivisionRow);
        t.insert(1042, &Application::CmMultiplicationRow);
        t.insert(1043, &Application::CmMultiplicationRow);
        t.insert(1045, &Application::CmDivisionRow);
        t.insert(1046, &Application::CmDivisionRow);
        t.insert(1040, &Application::CmAnyRow);
        t.insert(1041, &Application::CmAnyRow);
        t.insert(1044, &Application::CmMemory);
        t.insert(1047, &Application::CmMemory);
        t.insert(9006, &Application::CmTaskCount);
        t.insert(116, &Application::CmJokeCount);
        t.insert(108, &Application::CmPraise);
        t.insert(2, &Application::CmEnterJoke);
        t.insert(6, &Application::CmFonts);
        t.insert(7, &Application::CmTaskColour);
        t.insert(113, &Application::CmBackground);
        t.insert(117, &Application::CmSound);
        t.insert(107, &Application::CmRewardKind);
        t.insert(::CmExit, &Application::CmExit);
        t.insert(1, &Application::CmManual);
        t.insert(2001, &Application::CmHelpIndex);
        t.insert(2002, &Application::CmHelpOnHelp);
        t.insert(3000, &Application::CmCatalogue);
        t.insert(3, &Application::CmContact);
        t.insert(2009, &Application::CmAbout);
        t.insert(114, &Application::CmClock);
        t.insert(115, &Application::CmCalculator);
        t.insert(::CmChildren, &Application::CmChildren);
        t.insert(::CmRecordProgress, &Application::CmRecordProgress);
        t.insert(::CmProgress, &Application::CmProgress);
        t.insert(::CmWeakFacts, &Application::CmWeakFacts);
        t.insert(::CmMixedRows, &Application::CmMixedRows);
        return t;
    }();
    const Handler handler = table.value(command);
    if (!handler)
        return;
    Guarded([this, handler, command] { (this->*handler)(command); });
    // After a modal dialog the input focus may be left nowhere; the accelerator
    // keys only work while the main window is active.
    if (Frame)
        Frame->activateWindow();
}

void Application::Guarded(const std::function<void()>& handler)
{
    ErrorChoice choice = ErrorChoice::Continue;
    try {
        handler();
    } catch (const std::exception& error) {
        choice = ReportError(Frame.get(), error);
    } catch (...) {
        choice = ReportUnknownError(Frame.get());
    }
    if (choice == ErrorChoice::End)
        EndMessageLoop(1);
}

void Application::CmMultiplicationRow(int command)
{
    Frame->CheckMenuItem(command);
    const RowCommand row = RowCommandFor(command);
    RunExercise(RowCaption(row.row), row.row, row.operation);
}

void Application::CmDivisionRow(int command)
{
    CmMultiplicationRow(command);
}

void Application::CmAnyRow(int command)
{
    if (const std::optional<int> row = ChooseRow(command))
        RunExercise(AnyRowCaption(*row), *row, RowCommandFor(command).operation);
}

void Application::CmMemory(int command)
{
    if (const std::optional<int> row = ChooseRow(command))
        RunMemory(*row, RowCommandFor(command).operation);
}

std::optional<int> Application::ChooseRow(int command)
{
    Frame->CheckMenuItem(command);
    int row = RowCommandFor(command).row;
    int result = 1;
    RunRowDialog(row, result);
    if (result == 1 && row != 0)
        return row;
    return std::nullopt;
}

void Application::CmTaskCount(int)
{
    RunCountDialog(1);
    TaskCount = static_cast<qint16>(
        IniFile::ReadInt(QStringLiteral("Parameter"), QStringLiteral("Aufgaben"), 5, ProfileFile));
}

void Application::CmJokeCount(int)
{
    RunCountDialog(0);
    settings.SetJokeCount(static_cast<qint16>(
        IniFile::ReadInt(QStringLiteral("Parameter"), QStringLiteral("Witze"), 20, ProfileFile)));
}

void Application::CmPraise(int)
{
    PraiseListDialog dialog(
        Frame.get(), [this](int context) { DialogHelp(context); }, 1);
    dialog.Execute();
}

void Application::CmEnterJoke(int)
{
    // The joke goes under the first free number above the count and joins
    // the jokes that can be drawn, so the next one typed gets a new number
    // as well.
    NewJokeDialog dialog(Frame.get(), settings.GetJokeCount() + 1, 7838);
    if (dialog.Execute() == TemplateDialog::IdOk)
        settings.SetJokeCount(static_cast<qint16>(dialog.GetJokeNumber()));
}

void Application::CmFonts(int)
{
    FontsDialog dialog(
        Frame.get(), [this](int context) { DialogHelp(context); }, 3098);
    dialog.Execute();
}

void Application::CmTaskColour(int)
{
    ChooseTaskColour(Frame.get(), ProfileFile);
}

void Application::CmBackground(int)
{
    PictureChoice pictures = BackgroundChoices(ProfileFile);
    BackgroundDialog dialog(
        Frame.get(), pictures, [this](int context) { DialogHelp(context); }, 2200);
    if (dialog.Execute() != BackgroundDialog::IdOk || pictures.SelIndex < 0)
        return;
    const QString name = pictures.GetSelString();
    const QString shown = BackgroundView->GetPictureFile();
    BackgroundView->SetPictureFile(name);
    // A picture that cannot be read has been reported; the old one stays on
    // screen and stays the setting, so the next start does not fail on it.
    if (!BackgroundView->LoadPicture()) {
        BackgroundView->SetPictureFile(shown);
        return;
    }
    settings.SetBackgroundName(name);
}

void Application::CmSound(int)
{
    qint16 sound = settings.GetSound();
    SoundDialog dialog(Frame.get(), &sound, 8500);
    dialog.Execute();
    settings.SetSound(sound);
}

void Application::CmRewardKind(int)
{
    RewardKindDialog dialog(
        Frame.get(), settings, [this](int context) { DialogHelp(context); }, 4567);
    dialog.Execute();
}

void Application::CmExit(int)
{
    Frame->close();
}

void Application::CmManual(int)
{
    // The desktop's opener gets the page as one argument. Without a browser
    // it would show nothing, so then the help viewer shows the manual: it
    // renders web pages too, and F2 always shows the manual.
    if (Programs.HasWebBrowser()
        && Programs.Start(DocumentOpeners(), { QDir::current().absoluteFilePath(ManualFile()) })
            == LaunchResult::Started)
        return;
    Help.Manual();
}

void Application::CmHelpIndex(int)
{
    HelpUsed = HelpTaken(Help.Index()) ? 1 : 0;
}

void Application::CmHelpOnHelp(int)
{
    HelpUsed = HelpTaken(Help.HelpOnHelp()) ? 1 : 0;
}

void Application::CmCatalogue(int)
{
    HelpUsed = HelpTaken(Help.Context(3000)) ? 1 : 0;
}

void Application::CmContact(int)
{
    CentredDialog dialog(Frame.get(), 7800);
    dialog.Execute();
}

void Application::CmAbout(int)
{
    CentredDialog dialog(Frame.get(), 22000);
    dialog.Execute();
}

void Application::CmClock(int)
{
    // Only a program not found is reported; one that fails to start is not.
    if (Programs.Start(ClockPrograms()) == LaunchResult::NotFound)
        ShowMessageBox(Frame.get(), ClockNotFoundText());
}

void Application::CmCalculator(int)
{
    if (Programs.Start(CalculatorPrograms()) == LaunchResult::NotFound)
        ShowMessageBox(Frame.get(), CalculatorNotFoundText());
}

void Application::RunExercise(const QString& caption, int row, int operation)
{
    ExerciseDialog dialog(Frame.get(), QStringLiteral("zumo.bmp"), caption, row, TaskCount,
        static_cast<Operation>(operation), settings, Sound, 3030);
    if (Recording && OpenRecord())
        dialog.SetAnswerObserver(this);
    dialog.Execute();
    // A failed write is told after the run, never in the child's way.
    ReportRecordFailure();
}

void Application::TaskAnswered(const AnsweredTask& task)
{
    RecordedAnswer answer;
    answer.Fact = FactKey { static_cast<Arithmetic>(task.Kind), task.Row, task.Number };
    switch (task.Outcome) {
    case AnswerOutcome::RightFirstTry:
        answer.Result = AnswerResult::RightFirstTry;
        break;
    case AnswerOutcome::RightAfterRetry:
        answer.Result = AnswerResult::RightAfterRetry;
        break;
    case AnswerOutcome::Solved:
        answer.Result = AnswerResult::Solved;
        break;
    }
    answer.Milliseconds = task.Milliseconds;
    answer.Time = CurrentDateTime();
    Recorder->Append(answer);
}

bool Application::OpenRecord(bool* told)
{
    Recorder->Open();
    bool shown = false;
    const QString moved = Recorder->TakeMovedAside();
    if (!moved.isEmpty()) {
        ShowMessageBox(Frame.get(),
            QStringLiteral("Die Fortschrittsdatei war beschädigt. Sie wurde als „%1“ aufgehoben, "
                           "der Fortschritt beginnt neu.")
                .arg(QFileInfo(moved).fileName()),
            Name, MessageButtons::Ok, MessageIcon::Exclamation);
        shown = true;
    }
    shown = ReportRecordFailure() || shown;
    if (told)
        *told = shown;
    return Recorder->IsOpen();
}

bool Application::ReportRecordFailure()
{
    if (!Recorder->TakeFailureToReport())
        return false;
    ShowMessageBox(Frame.get(),
        QStringLiteral(
            "Der Fortschritt kann nicht aufgezeichnet werden. Zumo läuft ohne Aufzeichnung weiter."),
        Name, MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}

bool Application::RecordAtHand()
{
    bool told = false;
    if (OpenRecord(&told))
        return true;
    if (!told)
        ShowMessageBox(Frame.get(), QStringLiteral("Der Fortschritt kann nicht geöffnet werden."), Name,
            MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
}

void Application::CmChildren(int)
{
    if (RecordAtHand())
        RunChildrenDialog();
}

void Application::CmRecordProgress(int)
{
    Recording = !Recording;
    IniFile::WriteText(
        ProgressSection, RecordKey, Recording ? QStringLiteral("1") : QStringLiteral("0"), ProfileFile);
    if (QAction* item = Frame->MenuItem(::CmRecordProgress))
        item->setChecked(Recording);
}

void Application::CmProgress(int)
{
    if (RecordAtHand())
        RunProgressDialog();
}

// The practice runs' own generator: seeded from the clock, so the shared
// random source of the row runs keeps its sequence.
static QRandomGenerator PracticeGenerator()
{
    return QRandomGenerator(quint32(CurrentDateTime().toMSecsSinceEpoch() & 0xFFFFFFFF));
}

void Application::CmWeakFacts(int)
{
    if (!RecordAtHand())
        return;
    // The child practising now; reading the record sets up nobody.
    const PracticeRecord& record = Recorder->GetRecord();
    std::optional<qint64> child = record.CurrentChild();
    if (!child && !record.Children().isEmpty())
        child = record.Children().first().Id;
    QRandomGenerator random = PracticeGenerator();
    std::vector<Fact> plan;
    if (child)
        plan = WeakFacts(record.FactSummaries(*child), TaskCount, random);
    if (plan.empty()) {
        ShowMessageBox(Frame.get(),
            QStringLiteral("Es sind noch keine Aufgaben aufgezeichnet. Übe zuerst ein paar Reihen, "
                           "dann kannst du hier die schwachen Aufgaben üben."),
            Name, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    RunPractice(QStringLiteral("Schwache Aufgaben"),
        std::make_unique<PracticeRun>(std::move(plan), ExerciseDialog::ReadPraiseCount(), std::move(random)));
}

void Application::CmMixedRows(int)
{
    MixedChoice choice = ReadMixedChoice(ProfileFile);
    if (!RunMixedRowsDialog(choice))
        return;
    WriteMixedChoice(choice, ProfileFile);
    QRandomGenerator random = PracticeGenerator();
    std::vector<Fact> plan = DrawMixed(ChosenFacts(choice), TaskCount, random);
    RunPractice(QStringLiteral("Gemischte Reihen"),
        std::make_unique<PracticeRun>(std::move(plan), ExerciseDialog::ReadPraiseCount(), std::move(random)));
}

void Application::RunPractice(const QString& caption, std::unique_ptr<TaskSource> tasks)
{
    ExerciseDialog dialog(
        Frame.get(), QStringLiteral("zumo.bmp"), caption, std::move(tasks), settings, Sound, 3030);
    if (Recording && OpenRecord())
        dialog.SetAnswerObserver(this);
    dialog.Execute();
    ReportRecordFailure();
}

bool Application::RunMixedRowsDialog(MixedChoice& choice)
{
    MixedRowsDialog dialog(Frame.get(), choice);
    return dialog.Execute() == TemplateDialog::IdOk;
}

void Application::RunChildrenDialog()
{
    ChildrenDialog dialog(Recorder->GetRecord(), Frame.get());
    dialog.exec();
}

void Application::RunProgressDialog()
{
    MasteryMapDialog dialog(Recorder->GetRecord(), CurrentDateTime().date(), Frame.get());
    dialog.exec();
}

void Application::RunWhoPractisesDialog()
{
    WhoPractisesDialog dialog(Recorder->GetRecord(), Frame.get());
    dialog.exec();
}

void Application::RunRowDialog(int& row, int& result)
{
    RowChoiceDialog dialog(Frame.get(), row, result, 3100);
    dialog.Execute();
}

void Application::RunMemory(int row, int kind)
{
    MemoryGameDialog game(Frame.get(), row, kind, 5647);
    game.Execute();
}

void Application::RunCountDialog(int kind)
{
    CountDialog dialog(Frame.get(), kind, 3032);
    if (kind == 0)
        dialog.setWindowTitle(QStringLiteral("Anzahl der Witze ändern"));
    dialog.Execute();
}

void Application::DialogHelp(int context)
{
    HelpUsed = HelpTaken(Help.Context(context)) ? 1 : 0;
}

void Application::EndMessageLoop(int exitCode)
{
    QCoreApplication::exit(exitCode);
}
