// SPDX-License-Identifier: GPL-3.0-or-later
#include "zumoapp.h"

#include "mainwindow.h"
#include "outsideprograms.h"
#include "resources/menus.h"
#include "rowcommand.h"

#include "exercise/equaldialog.h"
#include "exercise/learndialog.h"
#include "memory/tmemory.h"
#include "platform/applicationname.h"
#include "platform/clock.h"
#include "platform/errorreport.h"
#include "platform/helpengine.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/soundplayer.h"
#include "platform/viewerhelpengine.h"
#include "practice/mixedchoicefile.h"
#include "practice/mixedrowsdialog.h"
#include "practice/practicerun.h"
#include "practice/weakfacts.h"
#include "progress/childrendialog.h"
#include "progress/masterymapdialog.h"
#include "progress/practicerecorder.h"
#include "progress/whopractisesdialog.h"
#include "rewards/jokeinput.h"
#include "rewards/tbmpviewwindow.h"
#include "rewards/tchoosepraise.h"
#include "rewards/tpraisedialog.h"
#include "settings/choosedialog.h"
#include "settings/choosetaskcolour.h"
#include "settings/inputcount.h"
#include "settings/tfonts.h"
#include "settings/tsounddialog.h"
#include "ui/tcenterdialog.h"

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
const QString& ProfileFile = ProfileFileName;
// The latest moment, after the window was shown, for the rest of the start.
constexpr int StartUpFinishAtTheLatest = 500;

const QString ProgressSection = QStringLiteral("Fortschritt");
const QString RecordKey = QStringLiteral("Aufzeichnen");

QPixmap ResourceBitmap(int id)
{
    return QPixmap(QStringLiteral(":/bitmaps/%1.xpm").arg(id));
}
}

zumoApp::zumoApp(SoundPlayer& sound, HelpEngine* help, Launcher* launcher)
    : Sound(sound)
    , OwnHelp(help ? nullptr
                   : std::make_unique<ViewerHelpEngine>(
                       ViewerHelpEngine::DefaultViewer(), ViewerHelpEngine::DefaultFifo()))
    , OwnLauncher(launcher ? nullptr : std::make_unique<SystemLauncher>())
    , Help(help ? *help : *OwnHelp)
    , Programs(launcher ? *launcher : *OwnLauncher)
    , Name(ApplicationName())
    , Settings(ProfileFile)
    , TaskCount(Settings.GetTaskCount())
    , Recorder(std::make_unique<PracticeRecorder>(PracticeRecord::DefaultPath()))
    , Recording(Profile::ReadInt(ProgressSection, RecordKey, 1, ProfileFile) != 0)
{
    qApp->installEventFilter(this);
}

zumoApp::~zumoApp() = default;

void zumoApp::InitMainWindow()
{
    BackgroundView = new TBmpViewWindow(Settings.GetBackgroundName(), Name);
    Frame = std::make_unique<MainWindow>(Name, BackgroundView);
    Frame->SetCanClose([this] { return CanClose(); });
    Frame->SetMenuCommandFilter([this](int command) { return FilterMenuCommand(command); });
    connect(Frame.get(), &MainWindow::CommandChosen, this, &zumoApp::Dispatch);
}

void zumoApp::InitInstance()
{
    InitMainWindow();
    if (QAction* item = Frame->MenuItem(::CmRecordProgress))
        item->setChecked(Recording);
    Frame->show();
    // Without a window manager nothing else gives the new window the keyboard.
    Frame->activateWindow();
    // Should the window never be painted (started minimised), the rest of the
    // start still comes, a moment later.
    QTimer::singleShot(StartUpFinishAtTheLatest, this, &zumoApp::FinishStartUp);
}

void zumoApp::FinishStartUp()
{
    if (StartUpFinished)
        return;
    StartUpFinished = true;
    if (Settings.GetSound() != 0)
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

int zumoApp::Run()
{
    InitInstance();
    const int status = QApplication::exec();
    Frame.reset();
    return status;
}

bool zumoApp::CanClose()
{
    if (HelpUsed != 0)
        Help.Quit();
    return true;
}

bool zumoApp::eventFilter(QObject* watched, QEvent* event)
{
    // Once the window's first frame is drawn (the queued call runs after it
    // has gone to the screen), the start is finished.
    if (!StartUpFinished && event->type() == QEvent::Paint && watched == BackgroundView)
        QMetaObject::invokeMethod(this, &zumoApp::FinishStartUp, Qt::QueuedConnection);
    return ProcessAppMsg(watched, event);
}

bool zumoApp::ProcessAppMsg(QObject* receiver, QEvent* event)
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

bool zumoApp::MenuItemHelp(QWidget* receiver)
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

bool zumoApp::FilterMenuCommand(int command)
{
    if (!HelpMode && !F1Down)
        return false;
    EndHelpMode();
    HelpTaken(Help.Context(command));
    return true;
}

bool zumoApp::HelpTaken(bool taken)
{
    // A help key that does nothing leaves a child guessing, so a request the
    // help engine could not take is said, over the window it came from.
    if (!taken) {
        QWidget* owner = QApplication::activeModalWidget();
        ShowMessageBox(owner ? owner : Frame.get(), HelpNotStartedText());
    }
    return taken;
}

void zumoApp::EndHelpMode()
{
    // The cursor the window has under it returns with the mode's end.
    if (HelpMode && Frame)
        Frame->unsetCursor();
    HelpMode = 0;
}

void zumoApp::Dispatch(int command)
{
    using Handler = void (zumoApp::*)(int);
    static const QHash<int, Handler> table = [] {
        QHash<int, Handler> t;
        for (int n = 1010; n <= 1029; ++n)
            t.insert(n, &zumoApp::CmMultiplicationRow);
        for (int n = 1030; n <= 1039; ++n)
            t.insert(n, &zumoApp::CmDivisionRow);
        t.insert(1042, &zumoApp::CmMultiplicationRow);
        t.insert(1043, &zumoApp::CmMultiplicationRow);
        t.insert(1045, &zumoApp::CmDivisionRow);
        t.insert(1046, &zumoApp::CmDivisionRow);
        t.insert(1040, &zumoApp::CmAnyRow);
        t.insert(1041, &zumoApp::CmAnyRow);
        t.insert(1044, &zumoApp::CmMemory);
        t.insert(1047, &zumoApp::CmMemory);
        t.insert(9006, &zumoApp::CmTaskCount);
        t.insert(116, &zumoApp::CmJokeCount);
        t.insert(108, &zumoApp::CmPraise);
        t.insert(2, &zumoApp::CmEnterJoke);
        t.insert(6, &zumoApp::CmFonts);
        t.insert(7, &zumoApp::CmTaskColour);
        t.insert(113, &zumoApp::CmBackground);
        t.insert(117, &zumoApp::CmSound);
        t.insert(107, &zumoApp::CmRewardKind);
        t.insert(::CmExit, &zumoApp::CmExit);
        t.insert(1, &zumoApp::CmManual);
        t.insert(2001, &zumoApp::CmHelpIndex);
        t.insert(2002, &zumoApp::CmHelpOnHelp);
        t.insert(3000, &zumoApp::CmCatalogue);
        t.insert(3, &zumoApp::CmContact);
        t.insert(2009, &zumoApp::CmAbout);
        t.insert(114, &zumoApp::CmClock);
        t.insert(115, &zumoApp::CmCalculator);
        t.insert(::CmChildren, &zumoApp::CmChildren);
        t.insert(::CmRecordProgress, &zumoApp::CmRecordProgress);
        t.insert(::CmProgress, &zumoApp::CmProgress);
        t.insert(::CmWeakFacts, &zumoApp::CmWeakFacts);
        t.insert(::CmMixedRows, &zumoApp::CmMixedRows);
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

void zumoApp::Guarded(const std::function<void()>& handler)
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

void zumoApp::CmMultiplicationRow(int command)
{
    Frame->CheckMenuItem(command);
    const RowCommand row = RowCommandFor(command);
    RunExercise(RowCaption(row.row), row.row, row.operation);
}

void zumoApp::CmDivisionRow(int command)
{
    CmMultiplicationRow(command);
}

void zumoApp::CmAnyRow(int command)
{
    if (const std::optional<int> row = ChooseRow(command))
        RunExercise(AnyRowCaption(*row), *row, RowCommandFor(command).operation);
}

void zumoApp::CmMemory(int command)
{
    if (const std::optional<int> row = ChooseRow(command))
        RunMemory(*row, RowCommandFor(command).operation);
}

std::optional<int> zumoApp::ChooseRow(int command)
{
    Frame->CheckMenuItem(command);
    int row = RowCommandFor(command).row;
    int result = 1;
    RunRowDialog(row, result);
    if (result == 1 && row != 0)
        return row;
    return std::nullopt;
}

void zumoApp::CmTaskCount(int)
{
    RunCountDialog(1);
    TaskCount = static_cast<qint16>(
        Profile::ReadInt(QStringLiteral("Parameter"), QStringLiteral("Aufgaben"), 5, ProfileFile));
}

void zumoApp::CmJokeCount(int)
{
    RunCountDialog(0);
    Settings.SetJokeCount(static_cast<qint16>(
        Profile::ReadInt(QStringLiteral("Parameter"), QStringLiteral("Witze"), 20, ProfileFile)));
}

void zumoApp::CmPraise(int)
{
    TPraiseDialog dialog(
        Frame.get(), [this](int context) { DialogHelp(context); }, 1);
    dialog.Execute();
}

void zumoApp::CmEnterJoke(int)
{
    // The joke goes under the first free number above the count and joins
    // the jokes that can be drawn, so the next one typed gets a new number
    // as well.
    JokeInput dialog(Frame.get(), Settings.GetJokeCount() + 1, 7838);
    if (dialog.Execute() == TemplateDialog::IdOk)
        Settings.SetJokeCount(static_cast<qint16>(dialog.GetJokeNumber()));
}

void zumoApp::CmFonts(int)
{
    TFonts dialog(
        Frame.get(), [this](int context) { DialogHelp(context); }, 3098);
    dialog.Execute();
}

void zumoApp::CmTaskColour(int)
{
    ChooseTaskColour(Frame.get(), ProfileFile);
}

void zumoApp::CmBackground(int)
{
    TListBoxData pictures = BackgroundChoices(ProfileFile);
    ChooseDialog dialog(
        Frame.get(), pictures, [this](int context) { DialogHelp(context); }, 2200);
    if (dialog.Execute() != ChooseDialog::IdOk || pictures.SelIndex < 0)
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
    Settings.SetBackgroundName(name);
}

void zumoApp::CmSound(int)
{
    qint16 sound = Settings.GetSound();
    TSoundDialog dialog(Frame.get(), &sound, 8500);
    dialog.Execute();
    Settings.SetSound(sound);
}

void zumoApp::CmRewardKind(int)
{
    TChoosePraise dialog(
        Frame.get(), Settings, [this](int context) { DialogHelp(context); }, 4567);
    dialog.Execute();
}

void zumoApp::CmExit(int)
{
    Frame->close();
}

void zumoApp::CmManual(int)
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

void zumoApp::CmHelpIndex(int)
{
    HelpUsed = HelpTaken(Help.Index()) ? 1 : 0;
}

void zumoApp::CmHelpOnHelp(int)
{
    HelpUsed = HelpTaken(Help.HelpOnHelp()) ? 1 : 0;
}

void zumoApp::CmCatalogue(int)
{
    HelpUsed = HelpTaken(Help.Context(3000)) ? 1 : 0;
}

void zumoApp::CmContact(int)
{
    TCenterDialog dialog(Frame.get(), 7800);
    dialog.Execute();
}

void zumoApp::CmAbout(int)
{
    TCenterDialog dialog(Frame.get(), 22000);
    dialog.Execute();
}

void zumoApp::CmClock(int)
{
    // Only a program not found is reported; one that fails to start is not.
    if (Programs.Start(ClockPrograms()) == LaunchResult::NotFound)
        ShowMessageBox(Frame.get(), ClockNotFoundText());
}

void zumoApp::CmCalculator(int)
{
    if (Programs.Start(CalculatorPrograms()) == LaunchResult::NotFound)
        ShowMessageBox(Frame.get(), CalculatorNotFoundText());
}

void zumoApp::RunExercise(const QString& caption, int row, int operation)
{
    LearnDialog dialog(Frame.get(), QStringLiteral("zumo.bmp"), caption, row, TaskCount,
        static_cast<Operation>(operation), Settings, Sound, 3030);
    if (Recording && OpenRecord())
        dialog.SetAnswerObserver(this);
    dialog.Execute();
    // A failed write is told after the run, never in the child's way.
    ReportRecordFailure();
}

void zumoApp::TaskAnswered(const AnsweredTask& task)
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

bool zumoApp::OpenRecord(bool* told)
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

bool zumoApp::ReportRecordFailure()
{
    if (!Recorder->TakeFailureToReport())
        return false;
    ShowMessageBox(Frame.get(),
        QStringLiteral(
            "Der Fortschritt kann nicht aufgezeichnet werden. Zumo läuft ohne Aufzeichnung weiter."),
        Name, MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}

bool zumoApp::RecordAtHand()
{
    bool told = false;
    if (OpenRecord(&told))
        return true;
    if (!told)
        ShowMessageBox(Frame.get(), QStringLiteral("Der Fortschritt kann nicht geöffnet werden."), Name,
            MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
}

void zumoApp::CmChildren(int)
{
    if (RecordAtHand())
        RunChildrenDialog();
}

void zumoApp::CmRecordProgress(int)
{
    Recording = !Recording;
    Profile::WriteText(
        ProgressSection, RecordKey, Recording ? QStringLiteral("1") : QStringLiteral("0"), ProfileFile);
    if (QAction* item = Frame->MenuItem(::CmRecordProgress))
        item->setChecked(Recording);
}

void zumoApp::CmProgress(int)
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

void zumoApp::CmWeakFacts(int)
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
        std::make_unique<PracticeRun>(std::move(plan), LearnDialog::ReadPraiseCount(), std::move(random)));
}

void zumoApp::CmMixedRows(int)
{
    MixedChoice choice = ReadMixedChoice(ProfileFile);
    if (!RunMixedRowsDialog(choice))
        return;
    WriteMixedChoice(choice, ProfileFile);
    QRandomGenerator random = PracticeGenerator();
    std::vector<Fact> plan = DrawMixed(ChosenFacts(choice), TaskCount, random);
    RunPractice(QStringLiteral("Gemischte Reihen"),
        std::make_unique<PracticeRun>(std::move(plan), LearnDialog::ReadPraiseCount(), std::move(random)));
}

void zumoApp::RunPractice(const QString& caption, std::unique_ptr<TaskSource> tasks)
{
    LearnDialog dialog(
        Frame.get(), QStringLiteral("zumo.bmp"), caption, std::move(tasks), Settings, Sound, 3030);
    if (Recording && OpenRecord())
        dialog.SetAnswerObserver(this);
    dialog.Execute();
    ReportRecordFailure();
}

bool zumoApp::RunMixedRowsDialog(MixedChoice& choice)
{
    MixedRowsDialog dialog(Frame.get(), choice);
    return dialog.Execute() == TemplateDialog::IdOk;
}

void zumoApp::RunChildrenDialog()
{
    ChildrenDialog dialog(Recorder->GetRecord(), Frame.get());
    dialog.exec();
}

void zumoApp::RunProgressDialog()
{
    MasteryMapDialog dialog(Recorder->GetRecord(), CurrentDateTime().date(), Frame.get());
    dialog.exec();
}

void zumoApp::RunWhoPractisesDialog()
{
    WhoPractisesDialog dialog(Recorder->GetRecord(), Frame.get());
    dialog.exec();
}

void zumoApp::RunRowDialog(int& row, int& result)
{
    EqualDialog dialog(Frame.get(), row, result, 3100);
    dialog.Execute();
}

void zumoApp::RunMemory(int row, int kind)
{
    TMemory game(Frame.get(), row, kind, 5647);
    game.Execute();
}

void zumoApp::RunCountDialog(int kind)
{
    InputCount dialog(Frame.get(), kind, 3032);
    if (kind == 0)
        dialog.setWindowTitle(QStringLiteral("Anzahl der Witze ändern"));
    dialog.Execute();
}

void zumoApp::DialogHelp(int context)
{
    HelpUsed = HelpTaken(Help.Context(context)) ? 1 : 0;
}

void zumoApp::EndMessageLoop(int exitCode)
{
    QCoreApplication::exit(exitCode);
}
