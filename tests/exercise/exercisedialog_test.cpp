// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"
#include "exercise/exercisedialog.h"
#include "exercise/wronganswerdialog.h"
#include "exposure.h"
#include "iconbuttonpicture.h"
#include "platform/applicationname.h"
#include "platform/clock.h"
#include "platform/dialogtemplate.h"
#include "platform/errors.h"
#include "platform/fontrequest.h"
#include "recordingsoundplayer.h"
#include "rewardfixture.h"
#include "rewards/jokedialog.h"
#include "rewards/jokefile.h"
#include "rewards/picturerewarddialog.h"
#include "settings/settings.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QTest>
#include <memory>
#include <optional>

namespace {
// One fixed moment for all tests here. The seed of a run is taken from the clock, so two runs
// opened at this time pose the same tasks.
const QDateTime FixedTime(QDate(1995, 3, 7), QTime(9, 5, 0));

// Answers the dialogs the exercise dialog opens, as the test says.
class ScriptedDialogs : public DialogRunner {
public:
    std::vector<WrongChoice> wrongAnswers; // the choices, in turn
    int wrongAsked = 0;
    // The wrong-answer dialog's place while it was shown over the exercise.
    std::optional<QRect> wrongShownAt;
    bool showWrongDialog = false;
    std::vector<QStringList> jokesShown;
    std::vector<QSize> picturesShown;

    // Stands in for the modal loop: it records what the dialog would show and returns a result at
    // once, so a test never waits for a click.
    int run(QDialog& dialog) override
    {
        if (dynamic_cast<WrongAnswerDialog*>(&dialog)) {
            if (showWrongDialog) {
                // The frame's place is read while the dialog is visible, and it is hidden again
                // before run() returns, as a dialog that was closed would be.
                dialog.show();
                wrongShownAt = dialog.frameGeometry();
                dialog.hide();
            }
            // Beyond the end of the script the answer is Retry. With { Solve }, the first wrong
            // answer is solved and the second is tried again.
            const size_t turn = size_t(wrongAsked++);
            return int(turn < wrongAnswers.size() ? wrongAnswers[turn] : WrongChoice::Retry);
        }
        if (auto* joke = dynamic_cast<JokeDialog*>(&dialog))
            jokesShown.push_back(joke->jokeLines());
        // The picture dialog is shown before its size is read. Only the size is kept, since the
        // dialog belongs to the caller.
        if (auto* picture = dynamic_cast<PictureRewardDialog*>(&dialog)) {
            picture->show();
            picturesShown.push_back(picture->pictureSize());
        }
        // The result for dialogs other than the wrong-answer dialog.
        return 1;
    }
};

class ExerciseDialogTest : public RewardFixture {
protected:
    // Builds a small world in which each reward has one possible outcome: one joke, one picture.
    // Tests change single entries or files before they call open().
    void SetUp() override
    {
        RewardFixture::SetUp();
        setClockForTesting([] { return FixedTime; });
        // The three pictures differ in size, so a recorded size tells which one was shown: only
        // the reward picture is 120 by 90.
        ASSERT_TRUE(stripes(200, 100, {}).save(QStringLiteral("zumo.bmp"), "BMP"));
        ASSERT_TRUE(stripes(300, 200, {}).save(QStringLiteral("joke.bmp"), "BMP"));
        ASSERT_TRUE(stripes(120, 90, { 0xFF0000 }).save(QStringLiteral("bild.bmp"), "BMP"));
        ASSERT_TRUE(writeJokeFile(
            QStringLiteral("witz1.dat"), { QStringLiteral("Fritzchen"), QStringLiteral("lacht") }));
        // With a count of 1 a joke reward can only draw witz1.dat, written just above.
        parameter(QStringLiteral("Witze"), QStringLiteral("1"));
        // Likewise a picture list of one entry, so a picture reward can only be bild.bmp.
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Bilder"), QStringLiteral("Anzahl"),
            QStringLiteral("1"));
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Bilder"), QStringLiteral("Bild1"),
            QStringLiteral("bild.bmp"));
    }
    void TearDown() override
    {
        // Some tests install a clock that refers to their own local variables; it must not stay in
        // place after them.
        setClockForTesting({});
        RewardFixture::TearDown();
    }
    void parameter(const QString& key, const QString& value)
    {
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Parameter"), key, value);
    }
    // Each dialog opened starts with a fresh script.
    std::unique_ptr<ExerciseDialog> open(
        int row = 7, int taskCount = 3, Operation op = Operation::Multiplication)
    {
        // The settings are created here, so a test writes its entries in zumo.ini first and then
        // opens the dialog. The script is the other way round: assigning a fresh ScriptedDialogs
        // clears it, so the choices are set after open().
        settings = std::make_unique<Settings>();
        dialogs = ScriptedDialogs();
        auto dialog = std::make_unique<ExerciseDialog>(nullptr, QStringLiteral("zumo.bmp"),
            QStringLiteral("7-er-Reihe"), row, taskCount, op, *settings, sound, 3030, dialogs);
        dialog->show();
        dialog->activateWindow();
        // Keys are sent to the focus widget, and there is none until the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
    // Keys go where the keyboard sends them, to the focused control, so a
    // control that swallowed a digit, Backspace or Enter would be seen.
    static QWidget* focused(ExerciseDialog& dialog)
    {
        QWidget* widget = QApplication::focusWidget();
        EXPECT_TRUE(widget && widget->window() == &dialog) << "the dialog has the keyboard";
        // Falls back to the dialog so that keyClick() never gets a null widget; the failed
        // expectation above is already recorded.
        return widget ? widget : &dialog;
    }
    static void type(ExerciseDialog& dialog, const QString& keys)
    {
        // The focus is looked up for each key, because a key may have moved it.
        for (QChar c : keys)
            QTest::keyClick(focused(dialog), c.toLatin1());
    }
    static void key(ExerciseDialog& dialog, Qt::Key k) { QTest::keyClick(focused(dialog), k); }
    static void enter(ExerciseDialog& dialog) { key(dialog, Qt::Key_Return); }
    // Types the right answer and checks it, no more: the task stays on show with its praise. A
    // further enter() goes to the next task or, after the last one, ends the run.
    static void answerRight(ExerciseDialog& dialog)
    {
        type(dialog, QString::number(dialog.run().expected()));
        enter(dialog);
    }
    // The answer cell's rectangle on the task line.
    static QRect cell(ExerciseDialog& dialog)
    {
        dialog.canvasImage(); // the first painting measures the answer's place
        const QFontMetrics metrics(dialog.taskFont());
        const QString answer = QString::fromStdString(dialog.run().answerText());
        // The width is that of the answer part as now displayed, question marks or digits, so the
        // cell is fetched again when that text has changed.
        return QRect(dialog.answerX(), ExerciseDialog::TaskTop, metrics.horizontalAdvance(answer),
            metrics.ascent() + metrics.descent());
    }
    // Right and bottom of a QRect are its last column and row, hence the "<=". The area must lie
    // inside the image.
    static int count(const QImage& image, const QRect& area, QRgb colour)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    }

    // These outlive each exercise dialog, which is a local variable of the test body and holds
    // references to them.
    ScriptedDialogs dialogs;
    std::unique_ptr<Settings> settings;
    RecordingSoundPlayer sound;
};

// Without alpha, as count() masks it off.
constexpr QRgb Red = 0xFF0000, Black = 0x000000, Green = 0x00FF00;

TEST_F(ExerciseDialogTest, SetUpPosesTheFirstTaskCentredInRed)
{
    auto dialog = open();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("7-er-Reihe"));
    EXPECT_EQ(dialog->okLabel(), QStringLiteral("OK"));
    const ExerciseRun& run = dialog->run();
    ASSERT_EQ(run.taskNo(), 1);
    // One question mark for each digit of the answer: two of them when the answer is 21.
    EXPECT_EQ(run.displayText(), run.taskText() + std::string(size_t(run.answerLen()), '?'));

    const QImage image = dialog->canvasImage();
    const QFontMetrics metrics(dialog->taskFont());
    // The line is centred by the width of the solved text, not of the question marks, so the task
    // does not shift sideways while digits are typed.
    const int w = metrics.horizontalAdvance(QString::fromStdString(run.solvedText()));
    const int x = (dialog->width() - w) / 2;
    const QRect line(x, ExerciseDialog::TaskTop, w, metrics.ascent() + metrics.descent());
    EXPECT_GT(count(image, line, Red), 50);
    // One column beside the line is left out here, and two on the right, as a letter may reach
    // slightly past its measured width.
    EXPECT_EQ(count(image, QRect(0, 0, x - 1, dialog->height()), Red), 0)
        << "centred: nothing left of the line";
    EXPECT_EQ(count(image, QRect(x + w + 2, 0, dialog->width() - x - w - 2, dialog->height()), Red), 0);
    EXPECT_EQ(count(image, QRect(0, 0, dialog->width(), ExerciseDialog::TaskTop - 1), Red), 0);
    // The answer begins where the task text ends.
    EXPECT_EQ(dialog->answerX(), x + metrics.horizontalAdvance(QString::fromStdString(run.taskText())));
}

// The default red task line on the shipped picture: the colour the most
// pixels around its letters have is the slot it stands on, and the two must
// differ by at least 4.5:1, short task or long.
TEST_F(ExerciseDialogTest, TheRedTaskLineStandsOutOnTheShippedPicture)
{
    // QFile::copy() does not overwrite, so the fixture's plain picture has to go first.
    ASSERT_TRUE(QFile::remove(QStringLiteral("zumo.bmp")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUMO_BUILT_DATA_DIR "/zumo.bmp"), QStringLiteral("zumo.bmp")));
    // A short line and a long one, as the slot in the picture must hold both.
    const struct {
        int row;
        Operation op;
    } runs[] = { { 7, Operation::Multiplication }, { 1000, Operation::Division } };
    for (const auto& run : runs) {
        auto dialog = open(run.row, 3, run.op);
        // Taken from the shown dialog and brought to one pixel format, so that pixels can be
        // compared as plain numbers.
        const QImage shown = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect letters;
        for (int y = ExerciseDialog::TaskTop; y < ExerciseDialog::TaskBandBottom; ++y)
            for (int x = 0; x < shown.width(); ++x)
                if ((shown.pixel(x, y) & 0xFFFFFF) == Red)
                    letters |= QRect(x, y, 1, 1);
        ASSERT_FALSE(letters.isEmpty()) << run.row;
        QHash<QRgb, int> around;
        // Two pixels more on each side, so that the box surely takes in some of the ground around
        // the letters.
        const QRect box = letters.adjusted(-2, -2, 2, 2);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ++around[shown.pixel(x, y) & 0xFFFFFF];
        // The letters' own colour must not win the count. Their smoothed edges are spread over
        // many shades and stay behind the ground colour.
        around.remove(Red);
        const QRgb slot = std::max_element(
            around.keyValueBegin(), around.keyValueEnd(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        EXPECT_GE(contrastRatio(QColor(Red), QColor(slot)), 4.5)
            << run.row << ": on " << QColor(slot).name().toStdString();
        // The slot holds the whole line: its corners are the slot's colour too.
        for (const QPoint corner : { box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight() })
            EXPECT_EQ(shown.pixel(corner) & 0xFFFFFF, slot) << run.row;
    }
}

// Only the low eight bits of a setting count: 300 is 256 + 44 and gives a red of 44.
TEST_F(ExerciseDialogTest, TaskColourFromTheLowBitsOfTheColourSettings)
{
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Farben"), QStringLiteral("Red"), QStringLiteral("300"));
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Farben"), QStringLiteral("Green"), QStringLiteral("0"));
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Farben"), QStringLiteral("Blue"), QStringLiteral("255"));
    auto dialog = open();
    EXPECT_EQ(dialog->taskColour(), QColor(300 & 0xFF, 0, 255));
    // The colour is also looked for in the painted digits, not only in the value the dialog
    // reports.
    type(*dialog, QStringLiteral("1"));
    EXPECT_GT(count(dialog->canvasImage(), cell(*dialog), QColor(44, 0, 255).rgb() & 0xFFFFFF), 10);
}

// Typing paints the digits on a black cell straight away, whereas a full repaint draws the whole
// line without one. The test goes through both ways to a repaint, uncovering and moving, and
// checks that the typed digits survive.
TEST_F(ExerciseDialogTest, TypedDigitsStandOnABlackCellAndARepaintDrawsThemRed)
{
    auto dialog = open();
    const QRect answer = cell(*dialog);
    EXPECT_EQ(count(dialog->canvasImage(), answer, Black), 0) << "no cell before typing";
    type(*dialog, QStringLiteral("1"));
    EXPECT_EQ(dialog->run().typedCount(), 1);
    QImage image = dialog->canvasImage();
    // Digits cover part of the cell, so a third of its area in black is enough to prove it is
    // there.
    EXPECT_GT(count(image, answer, Black), answer.width() * answer.height() / 3);
    EXPECT_GT(count(image, answer, Red), 10);

    key(*dialog, Qt::Key_Backspace);
    EXPECT_EQ(dialog->run().typedCount(), 0);

    type(*dialog, QStringLiteral("2"));
    // Uncovered by another program's window: picture and line anew.
    exposeWindow(*dialog);
    image = dialog->grab().toImage();
    EXPECT_EQ(count(image, answer, Black), 0) << "a repaint draws the line without the cell";
    EXPECT_GT(count(image, answer, Red), 10);
    EXPECT_EQ(dialog->run().typed(), "2") << "the digit is kept";

    // Another digit brings the black cell back, so that moving the dialog has something to remove.
    type(*dialog, QStringLiteral("1"));
    dialog->move(dialog->pos() + QPoint(12, 8));
    QCoreApplication::processEvents();
    EXPECT_EQ(count(dialog->grab().toImage(), answer, Black), 0) << "moved";
}

TEST_F(ExerciseDialogTest, RightAnswerPraisesAndRelabels)
{
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Lobe"), QStringLiteral("Anzahl"), QStringLiteral("1"));
    // The praise is longer than the dialog shows: of 45 letters the first 39 are left.
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Lobe"), QStringLiteral("Lob1"),
        QString(45, QLatin1Char('x')));
    auto dialog = open();
    answerRight(*dialog);
    EXPECT_EQ(dialog->praiseText(), QString(39, QLatin1Char('x')));
    // The ampersand marks the access key and is part of the label.
    EXPECT_EQ(dialog->okLabel(), QStringLiteral("&Nächste"));
    EXPECT_TRUE(sound.played.isEmpty());
    key(*dialog, Qt::Key_Backspace);
    // After a right answer Backspace still takes off the last digit, and enter() goes on to the
    // next task even so.
    EXPECT_EQ(dialog->run().typedCount(), dialog->run().answerLen() - 1) << "erasing still works";
    enter(*dialog);
    EXPECT_EQ(dialog->run().taskNo(), 2);
    EXPECT_EQ(dialog->praiseText(), QString());
    // The first task has the plain "OK" from the template; from the second task on the label is
    // "&OK".
    EXPECT_EQ(dialog->okLabel(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog->answerX() >= 0, true);
}

// What assistive tools are told of a widget (name, description, role, state).
QAccessibleInterface* accessible(QWidget* widget)
{
    // Null for a missing widget, so the ASSERT in the test reports a child that was not found
    // instead of crashing on it.
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

TEST_F(ExerciseDialogTest, AssistiveToolsReadTheTaskLineThePraiseAndTheButtons)
{
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Lobe"), QStringLiteral("Anzahl"), QStringLiteral("1"));
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Lobe"), QStringLiteral("Lob1"),
        QStringLiteral("Super gemacht"));
    auto dialog = open(7, 2);
    // Set after open(), which clears the script.
    dialogs.wrongAnswers = { WrongChoice::Solve };
    QAccessibleInterface* window = accessible(dialog.get());
    QAccessibleInterface* line = accessible(dialog->findChild<QWidget*>(QStringLiteral("taskLine")));
    QAccessibleInterface* praise = accessible(dialog->findChild<QLabel*>(QStringLiteral("control23000")));
    QAccessibleInterface* outcome = accessible(dialog->findChild<QWidget*>(QStringLiteral("outcomeLine")));
    QAccessibleInterface* ok = accessible(dialog->findChild<QWidget*>(QStringLiteral("control1")));
    QAccessibleInterface* quit = accessible(dialog->findChild<QWidget*>(QStringLiteral("control2")));
    ASSERT_TRUE(window && line && praise && outcome && ok && quit);
    EXPECT_GE(window->indexOfChild(line), 0) << "reached from the dialog";
    // The praise band's label is not shown to screen readers, which would
    // read its name stale; its text reaches them through the outcome line.
    EXPECT_EQ(window->indexOfChild(praise), -1);
    EXPECT_GE(window->indexOfChild(outcome), 0);
    EXPECT_EQ(line->role(), QAccessible::StaticText);
    EXPECT_FALSE(line->state().invisible);
    // The rectangle is in screen coordinates, so the point on the painted line is mapped to the
    // screen first.
    EXPECT_TRUE(
        line->rect().contains(dialog->mapToGlobal(QPoint(dialog->width() / 2, ExerciseDialog::TaskTop + 20))))
        << "it lies where the line is painted";

    // The sentence expected for the present task. With 21 as the answer of the first task and "?"
    // given, it is "Aufgabe 1 von 2: 3 mal 7 ist gleich ?".
    const auto spoken = [&](const QString& answer) {
        const ExerciseRun& run = dialog->run();
        return QStringLiteral("Aufgabe %1 von 2: %2 mal 7 ist gleich %3")
            .arg(run.taskNo())
            .arg(run.expected() / 7)
            .arg(answer);
    };
    const auto name = [](QAccessibleInterface* object) { return object->text(QAccessible::Name); };
    EXPECT_EQ(name(line), spoken(QStringLiteral("?")));
    // No description while nothing is typed; later it tells whether the number read out is the
    // child's answer or the solution.
    EXPECT_EQ(line->text(QAccessible::Description), QString());
    EXPECT_EQ(name(ok), QStringLiteral("OK"));
    EXPECT_EQ(name(quit), QStringLiteral("Abbruch"));
    EXPECT_EQ(outcome->text(QAccessible::Description), QStringLiteral("Ergebnis"));
    EXPECT_EQ(name(outcome), QString());

    const QString answer = QString::number(dialog->run().expected());
    // Only the first digit, to see the name follow an unfinished answer.
    type(*dialog, answer.left(1));
    EXPECT_EQ(name(line), spoken(answer.left(1)));
    EXPECT_EQ(line->text(QAccessible::Description), QStringLiteral("Deine Antwort"));
    QTest::keyClick(dialog.get(), Qt::Key_Backspace);
    EXPECT_EQ(name(line), spoken(QStringLiteral("?")));
    type(*dialog, answer);
    enter(*dialog);
    EXPECT_EQ(name(line), spoken(answer));
    EXPECT_EQ(name(outcome), QStringLiteral("Super gemacht"));
    // Spoken without the ampersand of the drawn label "&Nächste".
    EXPECT_EQ(name(ok), QStringLiteral("Nächste"));

    enter(*dialog);
    EXPECT_EQ(name(line), spoken(QStringLiteral("?")));
    EXPECT_EQ(line->text(QAccessible::Description), QString());
    EXPECT_EQ(name(outcome), QString()) << "the last praise is not read with the next task";
    EXPECT_EQ(name(ok), QStringLiteral("OK")) << "\"&OK\" as drawn";

    // A wrong answer solved with "Lösen": the line says the solution.
    type(*dialog, QStringLiteral("1")); // never a multiple of 7
    enter(*dialog);
    // A solved task is locked: its line now holds the solution and takes no more digits.
    ASSERT_TRUE(dialog->run().locked());
    EXPECT_EQ(name(line), spoken(QString::number(dialog->run().expected())));
    EXPECT_EQ(line->text(QAccessible::Description), QStringLiteral("Die Lösung"));
}

// Goes through both choices of the wrong-answer dialog on one task: Retry leaves the digit in
// place and waits for an answer, Solve fills in the solution.
TEST_F(ExerciseDialogTest, WrongAnswerRetryKeepsDigitsSolveShowsGreenSolution)
{
    auto dialog = open();
    dialogs.wrongAnswers = { WrongChoice::Retry, WrongChoice::Solve };
    type(*dialog, QStringLiteral("0"));
    enter(*dialog);
    EXPECT_EQ(dialogs.wrongAsked, 1);
    EXPECT_EQ(dialog->run().typed(), "0");
    EXPECT_EQ(dialog->run().mode(), RunMode::AwaitAnswer);
    // The cue depends on the choice. Retry plays gemein.wav and Solve plays tusch.wav, one sound
    // for each wrong answer.
    EXPECT_EQ(sound.played, QStringList { QStringLiteral("gemein.wav") });

    // The 0 is still typed, so the same wrong answer is given a second time.
    enter(*dialog);
    EXPECT_EQ(dialogs.wrongAsked, 2);
    EXPECT_EQ(dialog->run().displayText(), dialog->run().solvedText());
    EXPECT_EQ(dialog->okLabel(), QStringLiteral("&Nächste"));
    EXPECT_EQ(sound.played, (QStringList { QStringLiteral("gemein.wav"), QStringLiteral("tusch.wav") }));
    // Fetched only now, because the answer text has changed from the typed 0 to the solution.
    const QRect answer = cell(*dialog);
    QImage image = dialog->canvasImage();
    EXPECT_GT(count(image, answer, Green), 10);
    EXPECT_GT(count(image, answer, Black), 10);

    type(*dialog, QStringLiteral("5"));
    // The whole picture is compared, so a stray digit anywhere would be noticed.
    EXPECT_EQ(dialog->canvasImage(), image) << "a digit changes nothing while the solution is shown";

    // Exposing the whole window causes a fresh drawing, which knows neither the green nor the
    // black cell.
    exposeWindow(*dialog);
    image = dialog->grab().toImage();
    EXPECT_EQ(count(image, answer, Green), 0) << "after a repaint the solution is in the task colour";
    EXPECT_EQ(count(image, answer, Black), 0);
    EXPECT_GT(count(image, answer, Red), 10);
}

// Separates two kinds of exposure: the area under the closing wrong-answer dialog gets its old
// content back, while a later exposure redraws the line in the task colour.
TEST_F(ExerciseDialogTest, TheSolutionStaysWhenTheWrongAnswerDialogHasClosed)
{
    auto dialog = open();
    dialogs.wrongAnswers = { WrongChoice::Solve };
    dialogs.showWrongDialog = true;
    enter(*dialog); // nothing typed: wrong, then solved
    ASSERT_TRUE(dialogs.wrongShownAt);
    const QRect answer = cell(*dialog);
    // The recorded place is in screen coordinates and the cell in those of the dialog, so the
    // corner is converted before the two are compared.
    const QRect under(dialog->mapFromGlobal(dialogs.wrongShownAt->topLeft()), dialogs.wrongShownAt->size());
    ASSERT_TRUE(under.contains(answer)) << "the wrong-answer dialog stood over the task line";
    // What lay under the closed dialog comes back as it was, green included.
    exposeWindow(*dialog, QRegion(under).intersected(dialog->rect()));
    QImage image = dialog->grab().toImage();
    EXPECT_GT(count(image, answer, Green), 10);
    EXPECT_GT(count(image, answer, Black), 10);
    // With no region given, the whole window is exposed, and now nothing is restored.
    exposeWindow(*dialog);
    image = dialog->grab().toImage();
    EXPECT_EQ(count(image, answer, Green), 0) << "a later exposure repaints";
    EXPECT_GT(count(image, answer, Red), 10);
}

// The dialog must ask the settings each time a cue or reward is due. A value read once when it was
// built would fail here.
TEST_F(ExerciseDialogTest, CuesFollowTheSettingsAtTheMomentTheyAreDue)
{
    // Kind 3 gives no reward, so the joke at the end can only come from the change made while the
    // dialog is open.
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("3"));
    auto dialog = open(7, 2);
    dialogs.wrongAnswers = { WrongChoice::Retry, WrongChoice::Retry };
    ASSERT_TRUE(settings->setSound(0));
    enter(*dialog); // nothing typed: wrong, try again
    EXPECT_TRUE(sound.played.isEmpty()) << "switched off after the dialog was built";
    ASSERT_TRUE(settings->setSound(1));
    enter(*dialog);
    EXPECT_EQ(sound.played, QStringList { QStringLiteral("gemein.wav") });

    // The reward kind, too, is the one in force when the run ends.
    ASSERT_TRUE(settings->setRewardKind(1));
    // Both wrong answers were retried, not solved, and so the run keeps its reward.
    for (int task = 1; task <= 2; ++task) {
        answerRight(*dialog);
        enter(*dialog);
    }
    EXPECT_EQ(sound.played, (QStringList { QStringLiteral("gemein.wav"), QStringLiteral("nananana.wav") }));
    EXPECT_EQ(dialogs.jokesShown.size(), 1u);
}

TEST_F(ExerciseDialogTest, AnswerCellEndsWhereTheLineEnds)
{
    // The cell is measured from the answer's place, the erasing band from the
    // whole line: unless the widths add up, a sliver of the cell stays beside
    // the next task. Every task of a long run, each one solved.
    auto dialog = open(7, 10);
    // One choice for each of the ten tasks; an exhausted script would answer Retry and leave the
    // task unsolved.
    dialogs.wrongAnswers.assign(10, WrongChoice::Solve);
    const QFontMetrics metrics(dialog->taskFont());
    for (int task = 1; task <= 10; ++task) {
        const QString solved = QString::fromStdString(dialog->run().solvedText());
        // Measured before enter(), while this task is still the current one.
        const int w = metrics.horizontalAdvance(solved);
        enter(*dialog); // nothing typed: wrong, then solved
        // right() is the last column inside the cell, so one is added. In a dialog 600 wide, a
        // line of 200 starts at 200 and ends before 400, and the cell's last column must be 399.
        EXPECT_EQ(cell(*dialog).right() + 1, (dialog->width() - w) / 2 + w) << solved.toStdString();
        enter(*dialog);
    }
}

TEST_F(ExerciseDialogTest, TheNextTaskErasesTheWholeLineDownTo150)
{
    // The picture is white: the band shows black against it.
    auto dialog = open(7, 3);
    const QFontMetrics metrics(dialog->taskFont());
    // The old line's width is taken before the next task replaces the text; the band has to fit
    // the old line, not the new one.
    const int w = metrics.horizontalAdvance(QString::fromStdString(dialog->run().solvedText()));
    const int x = (dialog->width() - w) / 2;
    answerRight(*dialog);
    enter(*dialog);
    ASSERT_EQ(dialog->run().taskNo(), 2);
    const QImage image = dialog->canvasImage();
    constexpr QRgb White = 0xFFFFFF;
    // TaskBandBottom is the first row below the band, so the last row inside it is 149.
    const QRect band(x, ExerciseDialog::TaskTop, w, ExerciseDialog::TaskBandBottom - ExerciseDialog::TaskTop);
    EXPECT_EQ(band.bottom(), 149);
    EXPECT_EQ(count(image, band, White), 0) << "the band covers the old line everywhere";
    // Checks the edges row by row: the band's last row is mostly black, and the rows directly
    // below and above have no black at all.
    EXPECT_GT(count(image, QRect(x, band.bottom(), w, 1), Black), w / 2) << "its last row";
    EXPECT_EQ(count(image, QRect(x, band.bottom() + 1, w, 1), Black), 0) << "nothing below it";
    EXPECT_EQ(count(image, QRect(x, band.top() - 1, w, 1), Black), 0) << "nothing above it";
}

TEST_F(ExerciseDialogTest, ControlsAndIconsStandWhereTheTemplatePutsThem)
{
    auto dialog = open();
    // The expected places are in dialog units, the measure the template uses, and are converted to
    // pixels before the comparison.
    const struct {
        int id;
        QRect place; // dialog units
        int icon;
        const char* label;
    } buttons[] = {
        { 1, QRect(89, 175, 63, 31), 7779, "OK" },
        { 2, QRect(202, 175, 63, 31), 7780, "Abbruch" },
    };
    for (const auto& b : buttons) {
        auto* button = dialog->control<IconButton>(b.id);
        ASSERT_TRUE(button) << b.id;
        EXPECT_EQ(button->geometry(), dialogUnitsToPixels(b.place)) << b.id;
        EXPECT_EQ(button->text(), QString::fromLatin1(b.label));
        EXPECT_TRUE(button->isVisible()) << b.id;
        EXPECT_TRUE(showsIcon(*button, b.icon)) << b.id << " shows icon " << b.icon;
    }
    auto* praise = dialog->control<QLabel>(23000);
    ASSERT_TRUE(praise);
    EXPECT_EQ(praise->geometry(), dialogUnitsToPixels(QRect(27, 113, 301, 14)));
    // Only the horizontal part of the alignment is of interest, so the vertical flags are masked
    // out.
    EXPECT_EQ(praise->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Task line and praise have different faces here, so a mix-up of the two keys would show in the
// family names.
TEST_F(ExerciseDialogTest, TheFontsComeFromExerciseFontAndPraiseFont)
{
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Fonts"), QStringLiteral("ExerciseFont"),
        QStringLiteral("Liberation Mono"));
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Fonts"), QStringLiteral("PraiseFont"),
        QStringLiteral("DejaVu Serif"));
    // A key of another name is no source of the task face.
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Fonts"), QStringLiteral("TaskFont"),
        QStringLiteral("DejaVu Sans Mono"));
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Lobe"), QStringLiteral("Anzahl"), QStringLiteral("1"));
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Lobe"), QStringLiteral("Lob1"), QStringLiteral("Prima"));
    auto dialog = open();
    const QFontInfo task(dialog->taskFont());
    EXPECT_EQ(task.family(), QStringLiteral("Liberation Mono"));
    const QFontMetrics taskMetrics(dialog->taskFont());
    // Ascent and descent together give the height of the text cell: 35 pixels for the task and 15
    // for the praise.
    EXPECT_EQ(taskMetrics.ascent() + taskMetrics.descent(), 35);

    answerRight(*dialog);
    auto* praise = dialog->control<QLabel>(23000);
    ASSERT_TRUE(praise);
    EXPECT_EQ(praise->text(), QStringLiteral("Prima"));
    EXPECT_EQ(QFontInfo(praise->font()).family(), QStringLiteral("DejaVu Serif"));
    const QFontMetrics praiseMetrics(praise->font());
    EXPECT_EQ(praiseMetrics.ascent() + praiseMetrics.descent(), 15) << "the praise font, not the task font";
    EXPECT_EQ(praise->font(), dialog->praiseTextFont());

    // Light green on black.
    const QImage line = praise->grab().toImage();
    // A pixel near the corner, away from the centred text, shows the background.
    EXPECT_EQ(line.pixel(1, 1) & 0xFFFFFF, Black);
    EXPECT_GT(count(line, line.rect(), Green), 10);
    // No white pixel: neither the background nor the text falls back to that colour.
    EXPECT_EQ(count(line, line.rect(), 0xFFFFFF), 0);
}

TEST_F(ExerciseDialogTest, TheFontsDefaultToArial)
{
    auto dialog = open();
    // QFontInfo names the font really in use, which may be a substitute where Arial is not
    // installed. The expected name therefore goes through resolvedFamily() as well.
    EXPECT_EQ(QFontInfo(dialog->taskFont()).family(), resolvedFamily(QStringLiteral("Arial")));
    EXPECT_EQ(QFontInfo(dialog->praiseTextFont()).family(), resolvedFamily(QStringLiteral("Arial")));
}

// One run of three tasks and what must follow it. The kind and the sound setting are text because
// they are written to the INI file as they stand.
struct RewardCase {
    const char* kind; // [Parameter] Belohnungsart
    const char* soundSetting;
    bool solveOne; // one task solved with "Lösen"
    QStringList sounds; // after the wrong-answer cues
    int jokes;
    int pictures;
};

class ExerciseDialogRewardTest : public ExerciseDialogTest,
                                 public testing::WithParamInterface<RewardCase> { };

// Plays a whole run and compares its end with the table: the dialog closes itself, the cue is
// played and the reward dialog opens, or not.
TEST_P(ExerciseDialogRewardTest, LastAnswerEndsTheRunWithItsReward)
{
    const RewardCase& c = GetParam();
    parameter(QStringLiteral("Belohnungsart"), QString::fromLatin1(c.kind));
    parameter(QStringLiteral("Sound"), QString::fromLatin1(c.soundSetting));
    auto dialog = open(7, 3);
    dialogs.wrongAnswers = { WrongChoice::Solve };
    for (int task = 1; task <= 3; ++task) {
        ASSERT_TRUE(dialog->isVisible());
        // Only the middle task is solved by the program, so a solved task must count even when the
        // last answer is right.
        if (task == 2 && c.solveOne) {
            // Each branch sends two commands per task: the first checks the answer, the second
            // leaves the task. On the third task the second one ends the run.
            enter(*dialog); // nothing typed: wrong, then solved
            enter(*dialog);
        } else {
            answerRight(*dialog);
            enter(*dialog);
        }
    }
    EXPECT_FALSE(dialog->isVisible());
    // A finished run returns 1; an abandoned one returns 2.
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(sound.played, c.sounds);
    EXPECT_EQ(int(dialogs.jokesShown.size()), c.jokes);
    EXPECT_EQ(int(dialogs.picturesShown.size()), c.pictures);
    if (c.jokes) {
        // The joke file has nine lines: the two that the fixture wrote and seven empty ones.
        EXPECT_EQ(dialogs.jokesShown[0],
            QStringList({ QStringLiteral("Fritzchen"), QStringLiteral("lacht") })
                + QStringList(7, QString()));
    }
    if (c.pictures) {
        // The size of bild.bmp, the one picture in the list.
        EXPECT_EQ(dialogs.picturesShown[0], QSize(120, 90));
    }
    EXPECT_TRUE(boxes.empty());
}

// Defined above the table that uses them: within one source file such constants are initialised in
// order, and the table copies their values.
const QString SolvedCue = QStringLiteral("tusch.wav");
const QString JokeCue = QStringLiteral("nananana.wav");
const QString PictureCue = QStringLiteral("beifall.wav");

// Kind 0 gives the picture and kind 1 the joke, each after its cue; 3 and 7 give nothing.
// Switching the sound off silences the cue but keeps the reward. One solved task costs the reward
// and its cue, and only the sound for solving is left.
INSTANTIATE_TEST_SUITE_P(Kinds, ExerciseDialogRewardTest,
    testing::Values(RewardCase { "0", "1", false, { PictureCue }, 0, 1 },
        RewardCase { "1", "1", false, { JokeCue }, 1, 0 }, RewardCase { "3", "1", false, {}, 0, 0 },
        RewardCase { "7", "1", false, {}, 0, 0 }, RewardCase { "0", "0", false, {}, 0, 1 },
        RewardCase { "1", "0", false, {}, 1, 0 }, RewardCase { "1", "1", true, { SolvedCue }, 0, 0 },
        RewardCase { "0", "0", true, {}, 0, 0 }));

// Kind 2 leaves the choice to chance. The test does not fix the result but works it out with a
// second run that gets the same seed.
TEST_F(ExerciseDialogTest, RandomKindFollowsTheRunsDraw)
{
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("2"));
    auto dialog = open(7, 2);
    // A run of the same seed, driven the same way, draws the same reward.
    ExerciseRun reference(7, Operation::Multiplication, 2, 0);
    // The seed is the low 16 bits of the clock's seconds. The test clock stands still, so the
    // dialog has started from the same value.
    reference.start(unsigned(calendarSeconds() & 0xFFFF));
    // Both runs go through the same steps in the same order, because random numbers drawn on the
    // way would otherwise shift the final draw.
    for (int task = 0; task < 2; ++task) {
        // The digits are typed as numbers: '4' - '0' is 4.
        for (char c : reference.answerText())
            reference.typeDigit(c - '0');
        reference.check();
        reference.next();
        answerRight(*dialog);
        enter(*dialog);
    }
    // Asked for after the last next(), the point at which the dialog also chooses its reward.
    const Reward expected = reference.chooseReward(RewardKind::Random);
    // Checking both lists makes sure that exactly the expected kind was shown and not the other
    // one as well.
    EXPECT_EQ(dialogs.jokesShown.size(), expected == Reward::JokeReward ? 1u : 0u);
    EXPECT_EQ(dialogs.picturesShown.size(), expected == Reward::PictureReward ? 1u : 0u);
}

// The only task is already answered rightly, so one more enter() would bring the joke. Leaving at
// this point must not.
TEST_F(ExerciseDialogTest, EscapeAndCloseBoxAbandonWithoutRewardOrSound)
{
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("1"));
    for (bool closeBox : { false, true }) {
        auto dialog = open(7, 1);
        answerRight(*dialog);
        if (closeBox)
            dialog->close();
        else
            key(*dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        // Both ways out give the same result, 2, which tells an abandoned run from a finished one.
        EXPECT_EQ(dialog->result(), 2);
        EXPECT_TRUE(dialogs.jokesShown.empty());
    }
    // Checked once for both rounds, as the sound player keeps its list from one dialog to the
    // next.
    EXPECT_TRUE(sound.played.isEmpty());
}

TEST_F(ExerciseDialogTest, MissingBackgroundIsReportedOnceAndThePlainColourUsed)
{
    // Removed before open(), since the message is expected as soon as the dialog has been opened.
    ASSERT_TRUE(QFile::remove(QStringLiteral("zumo.bmp")));
    auto dialog = open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Bitmap-Datei nicht öffnen"));
    EXPECT_EQ(boxes[0].caption, windowCaption());
    answerRight(*dialog);
    // Forces the background to be painted again; the missing file must not be reported a second
    // time.
    dialog->dialogCanvas().invalidate();
    // A point near the corner, away from the task line and the controls, so it shows the bare
    // background.
    EXPECT_EQ(dialog->canvasImage().pixel(2, 2), dialog->palette().color(QPalette::Base).rgb());
    EXPECT_EQ(boxes.size(), 1u);
}

// The content of a joke file and what the reward makes of it: whether the joke is shown, with how
// many lines, and whether an error message appears.
struct JokeFileCase {
    const char* name;
    QByteArray bytes; // empty: no file at all
    bool shown;
    int lines;
    bool message;
};

class ExerciseDialogJokeTest : public ExerciseDialogTest,
                               public testing::WithParamInterface<JokeFileCase> { };

// Builds a joke file: a header of 4 bytes, which is "RLS" and the zero byte that ends the literal,
// then records of 50 bytes each. Five records make 254 bytes, nine make 454.
QByteArray records(int count, const QByteArray& first)
{
    QByteArray bytes("RLS", 4);
    for (int i = 0; i < count; ++i) {
        QByteArray record = i == 0 ? first : QByteArray();
        // Fills the record up with zero bytes; a text of more than 50 bytes would be cut.
        record.resize(50, '\0');
        bytes += record;
    }
    return bytes;
}

TEST_P(ExerciseDialogJokeTest, JokeFilesReadForTheReward)
{
    const JokeFileCase& c = GetParam();
    // The fixture has already written a full joke file, which has to go so that the "missing" case
    // really has none.
    QFile::remove(QStringLiteral("witz1.dat"));
    if (!c.bytes.isEmpty()) {
        QFile file(QStringLiteral("witz1.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
    }
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("1"));
    auto dialog = open(7, 1);
    answerRight(*dialog);
    enter(*dialog);
    EXPECT_EQ(sound.played, QStringList { QStringLiteral("nananana.wav") })
        << "the cue comes first in every case";
    // An ASSERT, because the lines below read the first entry.
    ASSERT_EQ(dialogs.jokesShown.size(), c.shown ? 1u : 0u);
    if (c.shown) {
        EXPECT_EQ(dialogs.jokesShown[0].size(), c.lines);
    }
    // The message belongs to the missing file alone; a file that is too short is passed over
    // without one.
    ASSERT_EQ(boxes.size(), c.message ? 1u : 0u);
    if (c.message) {
        EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Datei witz.1 nicht öffnen!"));
        EXPECT_EQ(boxes[0].caption, QString());
    }
}

// A short file gives as many lines as it has records. Three bytes are less than the header: no
// joke is shown and no message either.
INSTANTIATE_TEST_SUITE_P(Files, ExerciseDialogJokeTest,
    testing::Values(JokeFileCase { "missing", {}, false, 0, true },
        JokeFileCase { "five lines", records(5, "eins"), true, 5, false },
        JokeFileCase { "two lines", records(2, "eins"), true, 2, false },
        JokeFileCase { "three bytes", QByteArray("RLS", 3), false, 0, false }),
    [](const testing::TestParamInfo<JokeFileCase>& info) {
        // Test names may hold only letters, digits and underscores, so "five lines" becomes
        // "five_lines".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ExerciseDialogTest, JokeTextComesBackFromTheOemCodePage)
{
    QFile file(QStringLiteral("witz1.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes 0x84, 0x94, 0x81 and 0xE1 are ä, ö, ü and ß in the DOS code page. In Latin-1 they
    // would be other characters, so reading the file with the wrong table fails the comparison
    // below.
    file.write(records(1, QByteArray("B\x84r \x94l \x81") + char(0xE1)));
    file.close();
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("1"));
    auto dialog = open(7, 1);
    answerRight(*dialog);
    enter(*dialog);
    ASSERT_EQ(dialogs.jokesShown.size(), 1u);
    EXPECT_EQ(dialogs.jokesShown[0], QStringList { QStringLiteral("Bär öl üß") });
}

TEST_F(ExerciseDialogTest, EmptyPictureListReportsAndShowsNoPicture)
{
    // The list still says that it has one entry, but the entry is empty.
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Bilder"), QStringLiteral("Bild1"), QString());
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("0"));
    auto dialog = open(7, 1);
    answerRight(*dialog);
    enter(*dialog);
    // The cue has already been played when the picture turns out to be missing.
    EXPECT_EQ(sound.played, QStringList { QStringLiteral("beifall.wav") });
    EXPECT_TRUE(dialogs.picturesShown.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Bitmap-Datei nicht öffnen"));
}

// The joke dialog needs joke.bmp. Without it the exercise dialog still closes, and the error is
// kept in pendingError() for the caller instead of being thrown out of the key event.
TEST_F(ExerciseDialogTest, MissingJokePictureEndsTheRewardWithTheBitmapError)
{
    ASSERT_TRUE(QFile::remove(QStringLiteral("joke.bmp")));
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("1"));
    auto dialog = open(7, 1);
    answerRight(*dialog);
    enter(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialogs.jokesShown.empty());
    ASSERT_TRUE(dialog->pendingError());
    // Rethrown to check its type, since an exception_ptr does not tell what it holds.
    EXPECT_THROW(std::rethrow_exception(dialog->pendingError()), BitmapError);
}
}

namespace {
// Keeps a copy of each report, so the tasks can be examined after the dialog has moved on or
// closed.
class RecordingObserver : public AnswerObserver {
public:
    void taskAnswered(const AnsweredTask& task) override { tasks.push_back(task); }
    std::vector<AnsweredTask> tasks;
};

// What a run shows and plays, step by step, to compare runs with and without
// an observer.
struct RunTrace {
    QStringList lines;
    QStringList sounds;
    size_t jokes = 0;
    // Compares all three members, so a member added later is included without further work.
    bool operator==(const RunTrace&) const = default;
};

// One kind of run; the name becomes part of the test's name.
struct ObservedCase {
    const char* name;
    Operation op;
    int row;
};

class ExerciseDialogObserverTest : public ExerciseDialogTest,
                                   public testing::WithParamInterface<ObservedCase> {
protected:
    // Three tasks: right at once; wrong, "Nochmal", right; wrong, "Lösen".
    RunTrace play(AnswerObserver* observer, std::vector<int>* multipliers)
    {
        parameter(QStringLiteral("Belohnungsart"), QStringLiteral("1"));
        auto dialog = open(GetParam().row, 3, GetParam().op);
        // Set before the first answer; a null observer gives the run to compare with.
        dialog->setAnswerObserver(observer);
        dialogs.wrongAnswers = { WrongChoice::Retry, WrongChoice::Solve };
        RunTrace trace;
        // Takes down the line as displayed, so the trace holds the tasks as well as the answers.
        auto note = [&] { trace.lines << QString::fromStdString(dialog->run().displayText()); };
        // A task is on show: note its multiplier or quotient.
        auto posed = [&] {
            note();
            const ExerciseRun& run = dialog->run();
            if (multipliers)
                multipliers->push_back(
                    run.operation() == Operation::Division ? run.expected() : run.expected() / run.row());
        };
        posed();
        answerRight(*dialog);
        note();
        enter(*dialog);
        posed();
        type(*dialog, QStringLiteral("0"));
        enter(*dialog);
        note();
        // Retry has kept the wrong 0, which must be erased before the right digits are typed.
        QTest::keyClick(dialog.get(), Qt::Key_Backspace);
        answerRight(*dialog);
        note();
        enter(*dialog);
        posed();
        type(*dialog, QStringLiteral("0"));
        enter(*dialog);
        note();
        // Leaves the third task and so ends the run. One task was solved, so no joke follows
        // although the reward kind is 1.
        enter(*dialog);
        trace.sounds = sound.played;
        trace.jokes = dialogs.jokesShown.size();
        // The sound player belongs to the fixture and is used by both runs, so it is emptied here;
        // the scripted dialogs are already renewed by open().
        sound.played.clear();
        return trace;
    }
};

TEST_P(ExerciseDialogObserverTest, EverySettledTaskIsReportedAndTheRunStaysTheSame)
{
    // With the clock standing still both runs pose the same tasks, so any difference in the traces
    // comes from the observer.
    const RunTrace unobserved = play(nullptr, nullptr);
    RecordingObserver observer;
    std::vector<int> multipliers;
    const RunTrace observed = play(&observer, &multipliers);
    EXPECT_EQ(observed, unobserved);

    ASSERT_EQ(observer.tasks.size(), 3u);
    ASSERT_EQ(multipliers.size(), 3u);
    // In the order in which play() settles its three tasks.
    const Outcome outcomes[] = { Outcome::RightFirstTry, Outcome::RightAfterRetry, Outcome::Solved };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(observer.tasks[i].fact.operation, GetParam().op);
        EXPECT_EQ(observer.tasks[i].fact.row, GetParam().row);
        // The reported number must be the multiplier or quotient noted while the task was on show,
        // not the product.
        EXPECT_EQ(observer.tasks[i].fact.number, multipliers[i]) << i;
        EXPECT_EQ(observer.tasks[i].outcome, outcomes[i]) << i;
        EXPECT_GE(observer.tasks[i].milliseconds, 0);
    }
}

// A row of one digit, one of four digits and a division, so that both ways of working out the
// number are used.
INSTANTIATE_TEST_SUITE_P(Rows, ExerciseDialogObserverTest,
    testing::Values(ObservedCase { "Times7", Operation::Multiplication, 7 },
        ObservedCase { "Times1000", Operation::Multiplication, 1000 },
        ObservedCase { "Divide4", Operation::Division, 4 }),
    [](const testing::TestParamInfo<ObservedCase>& info) { return std::string(info.param.name); });

TEST_F(ExerciseDialogTest, AnAbandonedRunReportsOnlyTheTasksSettled)
{
    RecordingObserver observer;
    auto dialog = open(7, 3);
    // Set after the dialog is open but before anything is answered, so the first task is still
    // reported.
    dialog->setAnswerObserver(&observer);
    answerRight(*dialog);
    enter(*dialog);
    enter(*dialog); // nothing typed: wrong, "Nochmal"; the task stays open
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    // The second task was asked and answered wrongly, but it was neither got right nor solved, and
    // leaving the dialog does not settle it.
    ASSERT_EQ(observer.tasks.size(), 1u);
    EXPECT_EQ(observer.tasks[0].outcome, Outcome::RightFirstTry);
}

TEST_F(ExerciseDialogTest, TheTimeRunsFromTheTaskToItsFirstAnswerCommand)
{
    QDateTime now = FixedTime;
    // The clock reads the local variable by reference, so each change to it below moves the time
    // on.
    setClockForTesting([&now] { return now; });
    RecordingObserver observer;
    auto dialog = open(7, 2);
    dialog->setAnswerObserver(&observer);
    now = now.addMSecs(2400);
    enter(*dialog); // wrong: the time stops here, not at the right answer
    now = now.addMSecs(5000);
    // Settles the first task 7400 milliseconds after it was posed, yet only the 2400 up to the
    // first attempt are reported.
    answerRight(*dialog);
    now = now.addMSecs(9000); // reading the praise does not count
    enter(*dialog);
    now = now.addMSecs(1100);
    // The second task was posed by the enter() before the last step, which leaves 1100
    // milliseconds for it.
    answerRight(*dialog);
    ASSERT_EQ(observer.tasks.size(), 2u);
    EXPECT_EQ(observer.tasks[0].milliseconds, 2400);
    EXPECT_EQ(observer.tasks[0].outcome, Outcome::RightAfterRetry);
    EXPECT_EQ(observer.tasks[1].milliseconds, 1100);
    // A clock set back never gives a negative time.
    auto again = open(7, 1);
    again->setAnswerObserver(&observer);
    // The answer now comes a minute before its task was posed; the time reported is 0, not -60000.
    now = now.addSecs(-60);
    answerRight(*again);
    ASSERT_EQ(observer.tasks.size(), 3u);
    EXPECT_EQ(observer.tasks[2].milliseconds, 0);
}
}
