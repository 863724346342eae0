// SPDX-License-Identifier: GPL-3.0-or-later
// A practice run in the exercise dialog: the hint after "Lösen" in the praise
// band, a missed fact asked again before the dialog ends, every settled task
// reported, and the reward once everything was answered right.
#include "exercise/answerobserver.h"
#include "exercise/exercisedialog.h"
#include "exercise/wronganswerdialog.h"
#include "facts/solvehint.h"
#include "platform/clock.h"
#include "practice/practiceplan.h"
#include "recordingsoundplayer.h"
#include "rewardfixture.h"
#include "rewards/jokedialog.h"
#include "rewards/jokefile.h"
#include "settings/settings.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <memory>

namespace {
// The wrong-answer dialog is answered with "Lösen"; a joke is counted.
class ScriptedDialogs : public DialogRunner {
public:
    int wrongAsked = 0;
    int jokesShown = 0;

    // Stands in for showing a modal dialog, which would block the test. The type of the dialog
    // decides the answer: the wrong-answer dialog gets the choice to solve as its result code, and
    // other dialogs return 1 at once.
    int run(QDialog& dialog) override
    {
        if (dynamic_cast<WrongAnswerDialog*>(&dialog)) {
            ++wrongAsked;
            return int(WrongChoice::Solve);
        }
        // The comparison adds 1 for a joke dialog and 0 for other kinds.
        jokesShown += dynamic_cast<JokeDialog*>(&dialog) != nullptr;
        return 1;
    }
};

// Keeps a copy of each reported task in the order of the reports, so a test can compare position
// by position after the run.
class RecordingObserver : public AnswerObserver {
public:
    void taskAnswered(const AnsweredTask& task) override { tasks.push_back(task); }
    std::vector<AnsweredTask> tasks;
};

// A practice plan whose hint is far wider than the band.
class LongHintPlan : public TaskPlan {
public:
    // Wraps a real PracticePlan with a fixed seed and forwards each call to it except hint(), so
    // order, repeats and reward behave as in a normal practice run.
    explicit LongHintPlan(std::vector<Fact> facts)
        : plan(std::move(facts), QRandomGenerator(1))
    {
    }
    // Copies the wrapped plan with its current state. Building a LongHintPlan here keeps the long
    // hint in the clone too.
    std::unique_ptr<TaskPlan> clone() const override { return std::make_unique<LongHintPlan>(*this); }
    Fact start(unsigned seed) override { return plan.start(seed); }
    std::optional<Fact> next() override { return plan.next(); }
    bool hasMore() const override { return plan.hasMore(); }
    void missed() override { plan.missed(); }
    bool rewardAllowed(int rightAnswers, bool endedRight) const override
    {
        return plan.rewardAllowed(rightAnswers, endedRight);
    }
    int randomBelow(int n) override { return plan.randomBelow(n); }
    int taskCount() const override { return plan.taskCount(); }
    int taskNo() const override { return plan.taskNo(); }
    // The trailing word lets the test see that the text was kept whole and not cut off to fit.
    std::string hint(const Fact&) const override { return std::string(40, 'W') + " Ende"; }

private:
    PracticePlan plan;
};

// Prepares picture, joke and settings files, then drives a real ExerciseDialog by key presses. The
// scripted dialogs, settings, sound player and observer are members because the dialog works with
// them while it is open, and they outlive a dialog held in a test body.
class PracticeDialogTest : public RewardFixture {
protected:
    void SetUp() override
    {
        RewardFixture::SetUp();
        setClockForTesting([] { return QDateTime(QDate(2026, 5, 11), QTime(16, 0)); });
        ASSERT_TRUE(stripes(200, 100, {}).save(QStringLiteral("zumo.bmp"), "BMP"));
        ASSERT_TRUE(stripes(300, 200, {}).save(QStringLiteral("joke.bmp"), "BMP"));
        ASSERT_TRUE(writeJokeFile(
            QStringLiteral("witz1.dat"), { QStringLiteral("Fritzchen"), QStringLiteral("lacht") }));
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Parameter"), QStringLiteral("Witze"),
            QStringLiteral("1"));
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Parameter"), QStringLiteral("Belohnungsart"),
            QStringLiteral("1"));
    }
    void TearDown() override
    {
        // The replaced clock is not part of the fixture object, so it would stay in force for
        // later tests unless it is taken back here.
        setClockForTesting({});
        RewardFixture::TearDown();
    }
    // Shows the dialog without exec(), so control returns to the test, which sends keys itself and
    // learns from isVisible() whether the run has ended.
    std::unique_ptr<ExerciseDialog> open(std::unique_ptr<ExerciseRun> run)
    {
        // The settings are read once the test's settings file is written.
        settings = std::make_unique<Settings>();
        auto dialog = std::make_unique<ExerciseDialog>(nullptr, QStringLiteral("zumo.bmp"),
            QStringLiteral("Gemischte Reihen"), std::move(run), *settings, sound, 3030, dialogs);
        dialog->setAnswerObserver(&observer);
        dialog->show();
        return dialog;
    }
    // The fixed seed makes the draws of the plan the same at each test run. The 0 is the praise
    // count.
    static std::unique_ptr<ExerciseRun> run(std::vector<Fact> facts)
    {
        return std::make_unique<ExerciseRun>(
            std::make_unique<PracticePlan>(std::move(facts), QRandomGenerator(5)), 0);
    }
    static void type(ExerciseDialog& dialog, const QString& keys)
    {
        for (QChar c : keys)
            QTest::keyClick(&dialog, c.toLatin1());
    }
    static void enter(ExerciseDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); }
    // Types the expected number, or one more for a wrong answer, such as 57 for 56. A wrong answer
    // opens the scripted dialog within the same Enter, so the task is settled on return in both
    // cases. A second enter() is then needed to go on.
    static void answer(ExerciseDialog& dialog, bool right)
    {
        const int expected = dialog.run().expected();
        type(dialog, QString::number(right ? expected : expected + 1));
        enter(dialog);
    }
    static QLabel* band(ExerciseDialog& dialog)
    {
        // Finds the label by its object name and gives null if there is none, so the first test
        // asserts it before use.
        return dialog.findChild<QLabel*>(QStringLiteral("control23000"));
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<Settings> settings;
    RecordingSoundPlayer sound;
    RecordingObserver observer;
};

TEST_F(PracticeDialogTest, SolvedTaskShowsItsHintInThePraiseBand)
{
    auto dialog = open(run({ { Operation::Multiplication, 7, 8 }, { Operation::Division, 6, 4 } }));
    ASSERT_NE(band(*dialog), nullptr);
    answer(*dialog, false);
    EXPECT_EQ(dialogs.wrongAsked, 1);
    // The number stands before the row: row 7 with number 8 reads 8 X 7. The hint splits 8 into 5
    // + 3, and 35 + 21 gives 56.
    EXPECT_EQ(dialog->praiseText(), QStringLiteral("8 X 7 = 56: 5 X 7 = 35, 3 X 7 = 21, zusammen 56"));
    EXPECT_EQ(band(*dialog)->font(), dialog->praiseTextFont()) << "a hint that fits keeps the praise font";
    enter(*dialog); // "Nächste"
    // The hint belongs to the solved task and must be gone once the next one is on show. The
    // missed fact is not asked again at once, as the second fact is still to come.
    EXPECT_EQ(dialog->praiseText(), QString());
    EXPECT_EQ(dialog->run().taskText(), "24 / 6 = ");
}

TEST_F(PracticeDialogTest, AHintWiderThanTheBandIsSetSmallerToFit)
{
    // Two facts are given so that another task follows the solved one and the return to the normal
    // font can be seen.
    auto dialog = open(std::make_unique<ExerciseRun>(
        std::make_unique<LongHintPlan>(
            std::vector<Fact> { { Operation::Multiplication, 3, 4 }, { Operation::Multiplication, 3, 5 } }),
        0));
    answer(*dialog, false);
    QLabel* line = band(*dialog);
    ASSERT_TRUE(dialog->praiseText().endsWith(QStringLiteral("Ende")));
    EXPECT_LT(line->font().pixelSize(), dialog->praiseTextFont().pixelSize());
    // Measures the text with the font actually set on the label, because a smaller font alone does
    // not prove that the line fits.
    EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->contentsRect().width());
    enter(*dialog);
    EXPECT_EQ(line->font(), dialog->praiseTextFont()) << "the next task has the praise font again";
}

// Every hint of the rows 1..20, 100 and 1000 fits the band at the praise font.
TEST_F(PracticeDialogTest, EveryHintFitsTheBand)
{
    // One fact is enough here, since the dialog only supplies the band's width and font. The hints
    // are computed directly and not shown.
    auto dialog = open(run({ { Operation::Multiplication, 7, 8 } }));
    const QLabel* line = band(*dialog);
    const QFontMetrics metrics(dialog->praiseTextFont());
    std::vector<int> rows { 100, 1000 };
    for (int row = 1; row <= 20; ++row)
        rows.push_back(row);
    for (Operation kind : { Operation::Multiplication, Operation::Division })
        for (int row : rows)
            for (int number = 1; number <= numbersInRow(kind); ++number) {
                const QString hint = QString::fromStdString(solveHint(Fact { kind, row, number }));
                // Keeps 4 pixels free, so a hint that only just fills the band already fails.
                EXPECT_LE(metrics.horizontalAdvance(hint), line->contentsRect().width() - 4)
                    << hint.toStdString();
            }
}

TEST_F(PracticeDialogTest, AMissedFactComesBackBeforeTheRunEndsWithItsReward)
{
    auto dialog = open(run({ { Operation::Multiplication, 4, 1 }, { Operation::Multiplication, 4, 2 },
        { Operation::Multiplication, 4, 3 } }));
    std::vector<int> asked;
    // The limit of 10 places stops a run that would never end, and the visibility check after the
    // loop then fails.
    for (int place = 0; dialog->isVisible() && place < 10; ++place) {
        // All facts are in row 4, so dividing the product by 4 gives the number back: 8 / 4 = 2.
        asked.push_back(dialog->run().expected() / 4);
        // Only the first task is answered wrong. Its repeat is answered right.
        answer(*dialog, !(place == 0));
        enter(*dialog); // "Nächste", or the end of the run
    }
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0], 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 1), 2);
    // The repeat follows two or three places after the miss, so the numbers come as 1, 2, 1, 3 or
    // 1, 2, 3, 1.
    EXPECT_TRUE(asked[2] == 1 || asked[3] == 1);
    EXPECT_EQ(dialog->run().taskNo(), 3) << "the repeat is not counted as a task";

    EXPECT_EQ(dialogs.jokesShown, 1) << "right at its repeat: the run is rewarded";
    // Three facts give four reports, because the repeat is reported as an answer of its own, with
    // the outcome of that asking and not of the earlier miss.
    ASSERT_EQ(observer.tasks.size(), 4u);
    EXPECT_EQ(observer.tasks[0].outcome, Outcome::Solved);
    EXPECT_EQ(observer.tasks[0].fact.number, 1);
    EXPECT_EQ(observer.tasks[0].fact.row, 4);
    for (size_t i = 1; i < observer.tasks.size(); ++i)
        EXPECT_EQ(observer.tasks[i].outcome, Outcome::RightFirstTry);
}

TEST_F(PracticeDialogTest, LeftWhileARepeatWaitsEndsWithoutReward)
{
    // With a single fact no other task can come between, so the repeat follows directly after the
    // miss.
    auto dialog = open(run({ { Operation::Division, 9, 9 } }));
    answer(*dialog, false);
    enter(*dialog);
    EXPECT_TRUE(dialog->isVisible()) << "the missed fact is asked again";
    EXPECT_EQ(dialog->run().taskText(), "81 / 9 = ");
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // The same settings bring a joke after a completed run, so its absence comes from leaving
    // while the repeat was open.
    EXPECT_EQ(dialogs.jokesShown, 0);
}
}

namespace {
// With progress on, the caption counts the planned tasks, before the child's
// name; a repeat keeps the number of the task before it. Without, the caption
// stays as given.
TEST_F(PracticeDialogTest, TheCaptionTellsHowFarTheRunIs)
{
    for (bool progress : { true, false }) {
        // The dialog of the previous pass was local to the loop body and is already destroyed when
        // its settings are replaced here.
        settings = std::make_unique<Settings>();
        ExerciseDialog dialog(nullptr, QStringLiteral("zumo.bmp"), QStringLiteral("Heute üben – Lena"),
            run({ { Operation::Multiplication, 4, 1 }, { Operation::Multiplication, 4, 2 },
                { Operation::Multiplication, 4, 3 } }),
            *settings, sound, 3030, dialogs);
        // The length of the title part tells the dialog where to insert the progress: after "Heute
        // üben" and before " – Lena".
        if (progress)
            dialog.setProgressInCaption(QStringLiteral("Heute üben").size());
        dialog.show();
        QStringList captions;
        for (int place = 0; dialog.isVisible() && place < 10; ++place) {
            // The caption is read before the answer, so captions[i] belongs to asking i. Three
            // tasks and one repeat make four.
            captions << dialog.windowTitle();
            answer(dialog, place != 0);
            enter(dialog);
        }
        if (progress) {
            ASSERT_EQ(captions.size(), 4);
            EXPECT_EQ(captions[0], QStringLiteral("Heute üben – 1 von 3 – Lena"));
            EXPECT_EQ(captions[1], QStringLiteral("Heute üben – 2 von 3 – Lena"));
            // The third asking is either the repeat, which keeps 2 von 3, or the third task. The
            // fourth reads 3 von 3 in both orders.
            EXPECT_TRUE(captions[2] == QStringLiteral("Heute üben – 2 von 3 – Lena")
                || captions[2] == QStringLiteral("Heute üben – 3 von 3 – Lena"))
                << captions[2].toStdString();
            EXPECT_EQ(captions[3], QStringLiteral("Heute üben – 3 von 3 – Lena"));
        } else {
            // Compares with a list of the same length that holds the given title throughout, so a
            // single changed caption fails.
            EXPECT_EQ(captions, QStringList(captions.size(), QStringLiteral("Heute üben – Lena")));
        }
    }
}
}
