// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercisedialog.h"

#include "exercise/spokentask.h"
#include "exercise/wronganswerdialog.h"
#include "facts/facttext.h"
#include "platform/applicationname.h"
#include "platform/clock.h"
#include "platform/displaycolours.h"
#include "platform/errors.h"
#include "platform/fontrequest.h"
#include "platform/messagebox.h"
#include "platform/soundplayer.h"
#include "rewards/jokedialog.h"
#include "rewards/jokefile.h"
#include "rewards/picturerewarddialog.h"
#include "settings/settings.h"
#include "ui/accessibletext.h"
#include "ui/iconbutton.h"
#include "ui/pictureview.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {
// Runs one exercise in a window: a command from a key or button goes to taskRun, and the display
// is then brought into line with what the run holds. Drawing goes two ways: paintCanvas() rebuilds
// picture and task line from the run, while drawAnswer(), showSolution() and eraseTaskLine()
// change just their part of the canvas. The partial drawing of answers relies on answerLeft, which
// drawTask() sets for the task. answer() is the hub: it checks, opens the wrong-answer dialog,
// moves on or ends with the reward. Text for screen readers is kept beside the painted one in
// taskLine and outcomeLine.
const QColor Black(0, 0, 0);
const QColor LightGreen(0, 255, 0);

// Control ids of the hidden buttons for the digits 0..9, in digit order.
constexpr int DigitControls[10] = { 9050, 9040, 9030, 9020, 9010, 10006, 10007, 10008, 10009, 10010 };
constexpr int BackspaceControl = 10011;
constexpr int PraiseControl = 23000;

QColor readTaskColour(const Settings& settings)
{
    const RgbColour colour = settings.taskColour();
    return QColor(colour.red, colour.green, colour.blue);
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}
}

ExerciseDialog::ExerciseDialog(QWidget* parent, const QString& bitmapName, const QString& caption, int row,
    int taskCount, Operation op, Settings& programSettings, SoundPlayer& sound, int resourceId,
    DialogRunner& dialogs)
    : ExerciseDialog(parent, bitmapName, caption,
        std::make_unique<ExerciseRun>(row, op, taskCount, programSettings.praiseCount()), programSettings,
        sound, resourceId, dialogs)
{
}

ExerciseDialog::ExerciseDialog(QWidget* parent, const QString& bitmapName, const QString& caption,
    std::unique_ptr<ExerciseRun> run, Settings& programSettings, SoundPlayer& sound, int resourceId,
    DialogRunner& dialogs)
    : CentredDialog(parent, resourceId)
    , taskRun(std::move(run))
    , settings(&programSettings)
    , soundPlayer(sound)
    , dialogRunner(dialogs)
    , backgroundFile(bitmapName)
    , runCaption(caption)
    , taskLineFont(fontRequest(programSettings.drawnFontFace(Settings::Face::Exercise), 35, 25))
    , praiseFont(fontRequest(programSettings.drawnFontFace(Settings::Face::Praise), 15, 12))
    , taskTextColour(readTaskColour(programSettings))
    , windowColour(palette().color(QPalette::Base))
    , copyInverted(displayInvertsPictures())
{
    // The buttons take the places of the template's controls 1 and 2.
    okButton = new IconButton(this, 1, 7779);
    cancelButton = new IconButton(this, 2, 7780);
    setCommand(1, [this] { answer(); });
    setCommand(2, [this] { quit(); });
    for (int digit = 0; digit < 10; ++digit)
        setCommand(DigitControls[digit], [this, digit] { typeDigit(digit); });
    setCommand(BackspaceControl, [this] { eraseDigit(); });
    // The praise label is optional: later uses check for null, and outcomeLine speaks the result
    // even without it.
    praiseLine = control<QLabel>(PraiseControl);
    // Screen readers hear the band's content through the outcome line: a
    // label's changed text would reach them as a changed name, which they
    // miss and then read stale when the dialog comes back.
    if (praiseLine)
        hideFromScreenReaders(praiseLine);
    taskLine = new AccessibleText(this, QString());
    taskLine->setObjectName(QStringLiteral("taskLine"));
    // What follows an answer (the praise, the solution), for screen readers;
    // empty again with the next task.
    outcomeLine = new AccessibleText(this, QStringLiteral("Ergebnis"));
    outcomeLine->setObjectName(QStringLiteral("outcomeLine"));
}

ExerciseDialog::~ExerciseDialog() = default;

void ExerciseDialog::setUpOnFirstShow()
{
    CentredDialog::setUpOnFirstShow();
    loadBackground();
    setWindowTitle(runCaption);
    // start() poses the first task, so it must come before updateTaskLine() and taskPosed(), which
    // read it. The mask keeps the low 16 bits of the clock, a seed of 0 to 65535.
    taskRun->start(unsigned(calendarSeconds() & 0xFFFF));
    // The painted task line, readable by assistive tools, over its place.
    taskLine->setGeometry(0, TaskTop, width(), TaskBandBottom - TaskTop);
    updateTaskLine();
    taskLine->announce();
    taskPosed();
    // The Backspace character as the mnemonic turns that key into the command.
    if (auto* button = control<QAbstractButton>(BackspaceControl))
        button->setText(QStringLiteral("&") + QChar(8));
    okButton->show();
    cancelButton->show();
    if (praiseLine) {
        outcomeLine->setGeometry(praiseLine->geometry());
        praiseLine->setFont(praiseFont);
        QPalette colours = praiseLine->palette();
        colours.setColor(QPalette::WindowText, LightGreen);
        colours.setColor(QPalette::Window, Black);
        praiseLine->setPalette(colours);
        praiseLine->setAutoFillBackground(true);
    }
    dialogCanvas().invalidate();
}

void ExerciseDialog::loadBackground()
{
    background = PictureView::readPicture(this, backgroundFile, windowCaption());
    dialogCanvas().invalidate();
}

void ExerciseDialog::paintCanvas(QPainter& painter)
{
    const QRect client = rect();
    if (background.isNull()) {
        painter.fillRect(client, windowColour);
    } else if (copyInverted) {
        // The conversion makes invertPixels() work on colour values rather than on palette
        // indexes, and the copy keeps background itself unchanged for the next repaint.
        QImage negative = background.convertToFormat(QImage::Format_RGB32);
        negative.invertPixels();
        painter.drawImage(client, negative);
    } else {
        painter.drawImage(client, background);
    }
    drawTask(painter);
}

void ExerciseDialog::drawTask(QPainter& painter)
{
    // Until start() has posed a task there is no text; returning here keeps answerLeft at -1, so
    // it is not fixed from an empty line.
    if (taskRun->displayText().empty())
        return;
    const QFontMetrics metrics(taskLineFont);
    // Centred by the width of the solved line, not the shown one, so the task does not shift as
    // '?' gives way to digits of another width. A 300 pixel line in a 500 pixel window starts at x
    // = 100.
    const int w = metrics.horizontalAdvance(text(taskRun->solvedText()));
    const int x = (width() - w) / 2;
    // Fixed once per task, where the task text ends; answer() sets it back to -1 before the next
    // one.
    if (answerLeft == -1)
        answerLeft = x + metrics.horizontalAdvance(text(taskRun->taskText()));
    painter.setFont(taskLineFont);
    painter.setPen(taskTextColour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(x, TaskTop + metrics.ascent(), text(taskRun->displayText()));
}

QString ExerciseDialog::answerChars() const
{
    // Takes the last answerLen() characters of the line: with "3 X 7 = 2?" and the answer 21 this
    // gives "2?".
    return text(taskRun->displayText()).right(taskRun->answerLen());
}

// The old answer characters are drawn black on black, which leaves a black
// cell as wide as they were; the new ones go on it in the given colour.
static void drawOnBlackCell(QPainter& painter, const QFont& font, int x, const QString& oldAnswer,
    const QString& answer, const QColor& colour)
{
    const QFontMetrics metrics(font);
    const int cellHeight = metrics.ascent() + metrics.descent();
    painter.setFont(font);
    // Both widths are filled, since either text can be the wider one; filling just the new one
    // would leave the rest of a wider old one on show.
    painter.fillRect(
        QRect(x, ExerciseDialog::TaskTop, metrics.horizontalAdvance(oldAnswer), cellHeight), Black);
    painter.fillRect(QRect(x, ExerciseDialog::TaskTop, metrics.horizontalAdvance(answer), cellHeight), Black);
    painter.setPen(colour);
    painter.drawText(x, ExerciseDialog::TaskTop + metrics.ascent(), answer);
}

// oldAnswer has to be read before the run changes, since answerChars() here gives only the state
// after it. Needs an answerLeft already set by drawTask().
void ExerciseDialog::drawAnswer(const QString& oldAnswer)
{
    const QString answer = answerChars();
    dialogCanvas().draw([&](QPainter& painter) {
        drawOnBlackCell(painter, taskLineFont, answerLeft, oldAnswer, answer, taskTextColour);
    });
}

void ExerciseDialog::showSolution(const QString& oldAnswer)
{
    const QString solution = answerChars();
    dialogCanvas().draw([&](QPainter& painter) {
        drawOnBlackCell(painter, taskLineFont, answerLeft, oldAnswer, solution, LightGreen);
    });
}

// The width comes from the run's current solved text, so this has to run before next() replaces
// it; the fill is 150 - 110 = 40 pixels high.
void ExerciseDialog::eraseTaskLine()
{
    const QFontMetrics metrics(taskLineFont);
    const int w = metrics.horizontalAdvance(text(taskRun->solvedText()));
    const int x = (width() - w) / 2;
    dialogCanvas().draw(
        [&](QPainter& painter) { painter.fillRect(QRect(x, TaskTop, w, TaskBandBottom - TaskTop), Black); });
}

void ExerciseDialog::showPraise()
{
    const QString praise = settings->shownPraiseText(taskRun->praiseIndex());
    if (praiseLine)
        praiseLine->setText(praise);
    // Without praise texts the band stays empty; a screen reader still says
    // that the answer was right.
    outcomeLine->setSpokenText(praise.isEmpty() ? QStringLiteral("Richtig!") : praise);
    outcomeLine->announce();
}

void ExerciseDialog::clearPraise()
{
    outcomeLine->setSpokenText(QString());
    if (!praiseLine)
        return;
    praiseLine->setText(QString());
    praiseLine->setFont(praiseFont);
}

// After "Lösen" the praise line shows how the result can be found, when the
// run has a hint for the task. A hint wider than the band is set smaller
// until it fits; the next praise or task goes back to the praise font.
void ExerciseDialog::showSolveHint()
{
    const QString hint = text(taskRun->solveHint());
    QString solution = QStringLiteral("Die Lösung ist %1.").arg(text(taskRun->answerText()));
    if (!hint.isEmpty())
        solution += QLatin1Char(' ') + text(spokenSigns(taskRun->solveHint()));
    outcomeLine->setSpokenText(solution);
    outcomeLine->announce();
    if (!praiseLine || hint.isEmpty())
        return;
    QFont font = praiseFont;
    const int room = praiseLine->contentsRect().width() - 4;
    // One pixel smaller each time, down to 6 at the least, so a very long hint can still be wider
    // than the band.
    while (QFontMetrics(font).horizontalAdvance(hint) > room && font.pixelSize() > 6)
        font.setPixelSize(font.pixelSize() - 1);
    praiseLine->setFont(font);
    praiseLine->setText(hint);
}

QString ExerciseDialog::praiseText() const
{
    return praiseLine ? praiseLine->text() : QString();
}

QString ExerciseDialog::okLabel() const
{
    return okButton->text();
}

void ExerciseDialog::setOkLabel(const QString& label)
{
    okButton->setLabel(label);
}

void ExerciseDialog::updateTaskLine()
{
    taskLine->setSpokenText(text(spokenTaskPlace(*taskRun) + ": " + spokenTask(*taskRun)));
    // The typed answer is red and the solution green on the picture.
    QString shown;
    if (taskRun->locked())
        shown = QStringLiteral("Die Lösung");
    else if (taskRun->typedCount() > 0)
        shown = QStringLiteral("Deine Antwort");
    taskLine->setAccessibleDescription(shown);
}

void ExerciseDialog::playCue(SoundCue cue)
{
    if (cue != SoundCue::None && settings->sound() != 0)
        soundPlayer.play(QString::fromLatin1(soundCueFile(cue)));
}

void ExerciseDialog::typeDigit(int digit)
{
    const QString oldAnswer = answerChars();
    if (taskRun->typeDigit(digit)) {
        drawAnswer(oldAnswer);
        updateTaskLine();
    }
}

void ExerciseDialog::eraseDigit()
{
    const QString oldAnswer = answerChars();
    if (taskRun->eraseDigit()) {
        drawAnswer(oldAnswer);
        updateTaskLine();
    }
}

void ExerciseDialog::taskPosed()
{
    // Inserted into a copy, so runCaption never gathers old numbers. With a head of 10, "Heute
    // üben – Lena" becomes "Heute üben – 3 von 8 – Lena"; std::min() keeps a head past the end
    // from padding the caption with spaces.
    if (progressAfter >= 0)
        setWindowTitle(
            QString(runCaption)
                .insert(std::min(progressAfter, runCaption.size()),
                    QStringLiteral(" – %1 von %2").arg(taskRun->taskNo()).arg(taskRun->taskCount())));
    taskShown = currentDateTime();
    firstAnswerMilliseconds = -1;
    taskRetried = false;
}

void ExerciseDialog::reportAnswer(Outcome outcome)
{
    if (!listener)
        return;
    AnsweredTask task;
    task.fact = taskRun->fact();
    task.outcome = outcome;
    task.milliseconds = firstAnswerMilliseconds;
    listener->taskAnswered(task);
}

// One button, two jobs, told apart by the run's mode: in AwaitAnswer it checks, and a right or
// solved answer leaves the run in AwaitNext, so the next command moves on or ends the run. A retry
// stays in AwaitAnswer with the typed digits kept.
void ExerciseDialog::answer()
{
    if (taskRun->mode() == RunMode::AwaitAnswer) {
        // Measured at the first command alone, so a retry and the time spent in the wrong-answer
        // dialog do not count. The clamp turns a clock set back into 0 and keeps the value within
        // int.
        if (firstAnswerMilliseconds < 0)
            firstAnswerMilliseconds = int(
                std::clamp<qint64>(taskShown.msecsTo(currentDateTime()), 0, std::numeric_limits<int>::max()));
        if (taskRun->check() == CheckResult::Right) {
            reportAnswer(taskRetried ? Outcome::RightAfterRetry : Outcome::RightFirstTry);
            showPraise();
            setOkLabel(QStringLiteral("&Nächste"));
            return;
        }
        // Kept before resolveWrong() swaps the line for the solution; showSolution() needs the old
        // width to black it out.
        const QString oldAnswer = answerChars();
        WrongAnswerDialog wrong(this);
        // Everything but Solve counts as Retry, so an unexpected result leaves the task open
        // instead of giving the solution away.
        const WrongChoice choice
            = dialogRunner.run(wrong) == int(WrongChoice::Solve) ? WrongChoice::Solve : WrongChoice::Retry;
        const SoundCue cue = taskRun->resolveWrong(choice);
        // Stays set until taskPosed(), so a right answer later counts as RightAfterRetry; solving
        // after a retry is still reported as Solved.
        taskRetried = taskRetried || choice == WrongChoice::Retry;
        if (choice == WrongChoice::Retry)
            taskLine->announce();
        if (choice == WrongChoice::Solve) {
            reportAnswer(Outcome::Solved);
            showSolution(oldAnswer);
            updateTaskLine();
            showSolveHint();
            setOkLabel(QStringLiteral("&Nächste"));
        }
        playCue(cue);
        return;
    }
    if (!taskRun->isLastTask()) {
        setOkLabel(QStringLiteral("&OK"));
        // Order matters: the old line is erased while the run still holds its text, answerLeft is
        // cleared so that drawTask() works it out again, and taskPosed() follows next() so that it
        // reads the new number and starts the new time.
        eraseTaskLine();
        answerLeft = -1;
        taskRun->next();
        taskPosed();
        clearPraise();
        dialogCanvas().draw([this](QPainter& painter) { drawTask(painter); });
        updateTaskLine();
        taskLine->announce();
        return;
    }
    // The result of next() is not needed, as isLastTask() has settled it. The dialog is hidden
    // first but closes only after the reward has been run, so it can still be the reward's parent.
    hide();
    taskRun->next();
    giveReward();
    done(QDialog::Accepted);
}

void ExerciseDialog::quit()
{
    // "Abbruch", Escape and the close box: the run is abandoned, without
    // reward and without sound.
    done(2);
}

std::optional<QStringList> ExerciseDialog::readJoke(int number)
{
    // Number 3 reads "witz3.dat". Either failure gives nullopt, so no joke is shown and the run
    // still closes normally.
    const JokeReadResult joke = readJokeFile(QStringLiteral("witz%1.dat").arg(number));
    switch (joke.status) {
    case JokeReadStatus::Read:
        return joke.lines;
    case JokeReadStatus::CannotOpen:
        showMessageBox(this, QStringLiteral("Kann Datei witz.%1 nicht öffnen!").arg(number));
        break;
    case JokeReadStatus::Unreadable:
        break;
    }
    return std::nullopt;
}

void ExerciseDialog::giveReward()
{
    const Reward reward = taskRun->chooseReward(rewardKindFromStored(settings->rewardKind()));
    playCue(rewardCue(reward));
    try {
        if (reward == Reward::JokeReward) {
            const int number = taskRun->jokeNumber(settings->jokeCount());
            if (const std::optional<QStringList> lines = readJoke(number)) {
                // Reported as any unreadable picture is, once this dialog closes.
                const std::unique_ptr<JokeDialog> joke = JokeDialog::create(*lines, *settings, this, 1009);
                if (!joke)
                    throw BitmapError();
                dialogRunner.run(*joke);
            }
        } else if (reward == Reward::PictureReward) {
            const QString file = settings->picture(taskRun->pictureNumber(settings->pictureCount()));
            if (const std::unique_ptr<PictureRewardDialog> picture
                = PictureRewardDialog::create(file, this, 3031))
                dialogRunner.run(*picture);
        }
    } catch (...) {
        // No exception may cross the event handler that got here; the caller
        // of exec() reports it once the dialog has closed.
        keepError(std::current_exception());
    }
}
