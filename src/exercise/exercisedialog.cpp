// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercisedialog.h"

#include "exercise/wronganswerdialog.h"
#include "exercise/spokentask.h"
#include "platform/applicationname.h"
#include "platform/clock.h"
#include "platform/displaycolours.h"
#include "platform/fontrequest.h"
#include "platform/messagebox.h"
#include "platform/inifile.h"
#include "platform/soundplayer.h"
#include "rewards/jokefile.h"
#include "rewards/jokedialog.h"
#include "rewards/picturerewarddialog.h"
#include "ui/pictureview.h"
#include "settings/settings.h"
#include "settings/taskcolours.h"
#include "ui/accessibletext.h"
#include "ui/iconbutton.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {
const QString& SettingsFile = SettingsFileName;
const QColor Black(0, 0, 0);
const QColor LightGreen(0, 255, 0);

// Control ids of the hidden buttons for the digits 0..9, in digit order.
constexpr int DigitControls[10] = { 9050, 9040, 9030, 9020, 9010, 10006, 10007, 10008, 10009, 10010 };
constexpr int BackspaceControl = 10011;
constexpr int PraiseControl = 23000;

QString readFontFace(const QString& key)
{
    return IniFile::ReadText(QStringLiteral("Fonts"), key, QStringLiteral("Arial"), 32, SettingsFile);
}

QColor readTaskColour()
{
    const RgbColour colour = TaskColours(SettingsFile).ReadTaskColour();
    return QColor(colour.red, colour.green, colour.blue);
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}
}

ExerciseDialog::ExerciseDialog(QWidget* parent, const QString& bitmapName, const QString& caption, int row,
    int taskCount, Operation op, Settings& inits, SoundPlayer& sound, int resourceId)
    : ExerciseDialog(parent, bitmapName, caption,
        std::make_unique<ExerciseRun>(row, op, taskCount, ReadPraiseCount()), inits, sound, resourceId)
{
}

ExerciseDialog::ExerciseDialog(QWidget* parent, const QString& bitmapName, const QString& caption,
    std::unique_ptr<TaskSource> tasks, Settings& inits, SoundPlayer& sound, int resourceId)
    : CentredDialog(parent, resourceId)
    , Source(std::move(tasks))
    , Run(*Source)
    , settings(&inits)
    , Sound(sound)
    , BackgroundFile(bitmapName)
    , Caption(caption)
    , TaskFont(FontRequest(readFontFace(QStringLiteral("ExerciseFont")), 35, 25))
    , PraiseTextFont(FontRequest(readFontFace(QStringLiteral("PraiseFont")), 15, 12))
    , TaskColour(readTaskColour())
    , WindowColour(palette().color(QPalette::Base))
    , CopyInverted(DisplayInvertsPictures())
{
    // The buttons take the places of the template's controls 1 and 2.
    OkButton = new IconButton(this, 1, 7779);
    CancelButton = new IconButton(this, 2, 7780);
    SetCommand(1, [this] { CmAnswer(); });
    SetCommand(2, [this] { CmQuit(); });
    for (int digit = 0; digit < 10; ++digit)
        SetCommand(DigitControls[digit], [this, digit] { CmDigit(digit); });
    SetCommand(BackspaceControl, [this] { CmBackspace(); });
    PraiseLine = Control<QLabel>(PraiseControl);
    if (PraiseLine)
        PraiseLine->setAccessibleDescription(QStringLiteral("Lob"));
    TaskLine = new AccessibleText(this, QString());
    TaskLine->setObjectName(QStringLiteral("taskLine"));
}

ExerciseDialog::~ExerciseDialog() = default;

int ExerciseDialog::ReadPraiseCount()
{
    return IniFile::ReadInt(QStringLiteral("Lobe"), QStringLiteral("Anzahl"), 0, SettingsFile);
}

void ExerciseDialog::SetupWindow()
{
    CentredDialog::SetupWindow();
    LoadBackground();
    setWindowTitle(Caption);
    Run.Start(unsigned(CalendarSeconds() & 0xFFFF));
    // The painted task line, readable by assistive tools, over its place.
    TaskLine->setGeometry(0, TaskTop, width(), TaskBandBottom - TaskTop);
    UpdateTaskLine();
    TaskPosed();
    // The Backspace character as the mnemonic turns that key into the command.
    if (auto* button = Control<QAbstractButton>(BackspaceControl))
        button->setText(QStringLiteral("&") + QChar(8));
    OkButton->show();
    CancelButton->show();
    if (PraiseLine) {
        PraiseLine->setFont(PraiseTextFont);
        QPalette colours = PraiseLine->palette();
        colours.setColor(QPalette::WindowText, LightGreen);
        colours.setColor(QPalette::Window, Black);
        PraiseLine->setPalette(colours);
        PraiseLine->setAutoFillBackground(true);
    }
    DialogCanvas().Invalidate();
}

void ExerciseDialog::LoadBackground()
{
    Background = PictureView::ReadPicture(this, BackgroundFile, windowCaption());
    DialogCanvas().Invalidate();
}

void ExerciseDialog::Paint(QPainter& painter)
{
    const QRect client = rect();
    if (Background.isNull()) {
        painter.fillRect(client, WindowColour);
    } else if (CopyInverted) {
        QImage negative = Background.convertToFormat(QImage::Format_RGB32);
        negative.invertPixels();
        painter.drawImage(client, negative);
    } else {
        painter.drawImage(client, Background);
    }
    DrawTask(painter);
}

void ExerciseDialog::DrawTask(QPainter& painter)
{
    if (Run.DisplayText().empty())
        return;
    const QFontMetrics metrics(TaskFont);
    const int w = metrics.horizontalAdvance(text(Run.SolvedText()));
    const int x = (width() - w) / 2;
    if (AnswerX == -1)
        AnswerX = x + metrics.horizontalAdvance(text(Run.TaskText()));
    painter.setFont(TaskFont);
    painter.setPen(TaskColour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(x, TaskTop + metrics.ascent(), text(Run.DisplayText()));
}

QString ExerciseDialog::AnswerChars() const
{
    return text(Run.DisplayText()).right(Run.AnswerLen());
}

// The old answer characters are drawn black on black, which leaves a black
// cell as wide as they were; the new ones go on it in the given colour.
static void drawOnBlackCell(QPainter& painter, const QFont& font, int x, const QString& oldAnswer,
    const QString& answer, const QColor& colour)
{
    const QFontMetrics metrics(font);
    const int cellHeight = metrics.ascent() + metrics.descent();
    painter.setFont(font);
    painter.fillRect(QRect(x, ExerciseDialog::TaskTop, metrics.horizontalAdvance(oldAnswer), cellHeight), Black);
    painter.fillRect(QRect(x, ExerciseDialog::TaskTop, metrics.horizontalAdvance(answer), cellHeight), Black);
    painter.setPen(colour);
    painter.drawText(x, ExerciseDialog::TaskTop + metrics.ascent(), answer);
}

void ExerciseDialog::DrawAnswer(const QString& oldAnswer)
{
    const QString answer = AnswerChars();
    DialogCanvas().Draw([&](QPainter& painter) {
        drawOnBlackCell(painter, TaskFont, AnswerX, oldAnswer, answer, TaskColour);
    });
}

void ExerciseDialog::ShowSolution(const QString& oldAnswer)
{
    const QString solution = AnswerChars();
    DialogCanvas().Draw([&](QPainter& painter) {
        drawOnBlackCell(painter, TaskFont, AnswerX, oldAnswer, solution, LightGreen);
    });
}

void ExerciseDialog::EraseTaskLine()
{
    const QFontMetrics metrics(TaskFont);
    const int w = metrics.horizontalAdvance(text(Run.SolvedText()));
    const int x = (width() - w) / 2;
    DialogCanvas().Draw(
        [&](QPainter& painter) { painter.fillRect(QRect(x, TaskTop, w, TaskBandBottom - TaskTop), Black); });
}

void ExerciseDialog::ShowPraise()
{
    const QString praise
        = IniFile::ReadText(QStringLiteral("Lobe"), text(Run.PraiseKey()), QString(), 40, SettingsFile);
    if (PraiseLine)
        PraiseLine->setText(praise);
}

void ExerciseDialog::ClearPraise()
{
    if (!PraiseLine)
        return;
    PraiseLine->setText(QString());
    PraiseLine->setFont(PraiseTextFont);
}

// After "Lösen" the praise line shows how the result can be found, when the
// run has a hint for the task. A hint wider than the band is set smaller
// until it fits; the next praise or task goes back to the praise font.
void ExerciseDialog::ShowSolveHint()
{
    const QString hint = text(Run.SolveHint());
    if (!PraiseLine || hint.isEmpty())
        return;
    QFont font = PraiseTextFont;
    const int room = PraiseLine->contentsRect().width() - 4;
    while (QFontMetrics(font).horizontalAdvance(hint) > room && font.pixelSize() > 6)
        font.setPixelSize(font.pixelSize() - 1);
    PraiseLine->setFont(font);
    PraiseLine->setText(hint);
}

QString ExerciseDialog::PraiseText() const
{
    return PraiseLine ? PraiseLine->text() : QString();
}

QString ExerciseDialog::OkLabel() const
{
    return OkButton->text();
}

void ExerciseDialog::SetOkLabel(const QString& label)
{
    OkButton->SetLabel(label);
}

void ExerciseDialog::UpdateTaskLine()
{
    TaskLine->SetSpokenText(text(SpokenTask(Run)));
    TaskLine->setAccessibleDescription(text(SpokenTaskPlace(Run)));
}

void ExerciseDialog::PlayCue(SoundCue cue)
{
    if (cue != SoundCue::None && settings->GetSound() != 0)
        Sound.Play(QString::fromLatin1(SoundCueFile(cue)));
}

void ExerciseDialog::CmDigit(int digit)
{
    const QString oldAnswer = AnswerChars();
    if (Run.TypeDigit(digit)) {
        DrawAnswer(oldAnswer);
        UpdateTaskLine();
    }
}

void ExerciseDialog::CmBackspace()
{
    const QString oldAnswer = AnswerChars();
    if (Run.EraseDigit()) {
        DrawAnswer(oldAnswer);
        UpdateTaskLine();
    }
}

void ExerciseDialog::TaskPosed()
{
    TaskShown = CurrentDateTime();
    FirstAnswerMilliseconds = -1;
    TaskRetried = false;
}

void ExerciseDialog::ReportAnswer(AnswerOutcome outcome)
{
    if (!Observer)
        return;
    AnsweredTask task;
    task.Kind = Run.Kind();
    task.Row = Run.Row();
    // The multiplier is not kept by the run; the product gives it back.
    task.Number
        = Run.Kind() == Operation::Division || Run.Row() == 0 ? Run.Expected() : Run.Expected() / Run.Row();
    task.Outcome = outcome;
    task.Milliseconds = FirstAnswerMilliseconds;
    Observer->TaskAnswered(task);
}

void ExerciseDialog::CmAnswer()
{
    if (Run.Mode() == RunMode::AwaitAnswer) {
        if (FirstAnswerMilliseconds < 0)
            FirstAnswerMilliseconds = int(
                std::clamp<qint64>(TaskShown.msecsTo(CurrentDateTime()), 0, std::numeric_limits<int>::max()));
        if (Run.Check() == CheckResult::Right) {
            ReportAnswer(TaskRetried ? AnswerOutcome::RightAfterRetry : AnswerOutcome::RightFirstTry);
            ShowPraise();
            SetOkLabel(QStringLiteral("&Nächste"));
            return;
        }
        const QString oldAnswer = AnswerChars();
        WrongAnswerDialog wrong(this);
        const WrongChoice choice
            = RunModal(wrong) == int(WrongChoice::Solve) ? WrongChoice::Solve : WrongChoice::Retry;
        const SoundCue cue = Run.ResolveWrong(choice);
        TaskRetried = TaskRetried || choice == WrongChoice::Retry;
        if (choice == WrongChoice::Solve) {
            ReportAnswer(AnswerOutcome::Solved);
            ShowSolution(oldAnswer);
            UpdateTaskLine();
            ShowSolveHint();
            SetOkLabel(QStringLiteral("&Nächste"));
        }
        PlayCue(cue);
        return;
    }
    if (!Run.IsLastTask()) {
        SetOkLabel(QStringLiteral("&OK"));
        EraseTaskLine();
        AnswerX = -1;
        Run.Next();
        TaskPosed();
        ClearPraise();
        DialogCanvas().Draw([this](QPainter& painter) { DrawTask(painter); });
        UpdateTaskLine();
        return;
    }
    hide();
    Run.Next();
    GiveReward();
    done(QDialog::Accepted);
}

void ExerciseDialog::CmQuit()
{
    // "Abbruch", Escape and the close box: the run is abandoned, without
    // reward and without sound.
    done(2);
}

int ExerciseDialog::RunModal(TemplateDialog& dialog)
{
    return dialog.Execute();
}

std::optional<QStringList> ExerciseDialog::ReadJoke(int number)
{
    const JokeReadResult joke = ReadJokeFile(QStringLiteral("witz%1.dat").arg(number));
    switch (joke.status) {
    case JokeReadStatus::Read:
        return joke.lines;
    case JokeReadStatus::CannotOpen:
        ShowMessageBox(this, QStringLiteral("Kann Datei witz.%1 nicht öffnen!").arg(number));
        break;
    case JokeReadStatus::Unreadable:
        break;
    }
    return std::nullopt;
}

void ExerciseDialog::GiveReward()
{
    const Reward reward = Run.ChooseReward(RewardKindFromStored(settings->GetRewardKind()));
    PlayCue(RewardCue(reward));
    try {
        if (reward == Reward::JokeReward) {
            const int number = Run.JokeNumber(settings->GetJokeCount());
            if (const std::optional<QStringList> lines = ReadJoke(number)) {
                JokeDialog joke(*lines, this, 1009);
                RunModal(joke);
            }
        } else if (reward == Reward::PictureReward) {
            const int count
                = IniFile::ReadInt(QStringLiteral("Bilder"), QStringLiteral("Anzahl"), 0, SettingsFile);
            const QString key = text(Run.PictureKey(count));
            const QString file = IniFile::ReadText(QStringLiteral("Bilder"), key, QString(), 80, SettingsFile);
            PictureRewardDialog picture(file, this, 3031);
            if (picture.Prepare())
                RunModal(picture);
        }
    } catch (...) {
        // No exception may cross the event handler that got here; the caller
        // of Execute reports it once the dialog has closed.
        KeepError(std::current_exception());
    }
}
