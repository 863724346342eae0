// SPDX-License-Identifier: GPL-3.0-or-later
// The practice runs from the menu: "Heute üben" plans from the record of the
// child practising now (or explains that there is none yet or that nothing
// is recorded),
// "Gemischte Reihen ..." from the rows chosen, which zumo.ini keeps; both run
// in the exercise dialog and are recorded like a row's run.
#include "app/application.h"

#include "exercise/exercisedialog.h"
#include "exercise/randomsource.h"
#include "practice/mixeddraw.h"
#include "practice/mixedrowsdialog.h"
#include "practice/practiceplan.h"
#include "practicerecordfixture.h"
#include "progress/practicerecorder.h"
#include "progress/whopractisesdialog.h"
#include "recordingsoundplayer.h"
#include "rewardfixture.h"
#include "rewards/celebrationdialog.h"
#include "scripteddialogrunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {
class PracticeCommandsTest : public PracticeRecordFixture<Application> {
protected:
    void SetUp() override
    {
        PracticeRecordFixture::SetUp();
        dialogs.answer<ExerciseDialog>([this](ExerciseDialog& dialog) {
            if (realDialog) {
                QTimer::singleShot(0, [this] {
                    if (auto* shown = qobject_cast<ExerciseDialog*>(QApplication::activeModalWidget())) {
                        observed = shown->answerObserver() == &app->progressRecording();
                        dialogCaption = shown->windowTitle();
                        shown->close();
                    }
                });
                return dialog.exec();
            }
            // A copy of the run, posed with its first task.
            auto tasks = std::make_unique<ExerciseRun>(dialog.run());
            tasks->start(0);
            if (answered && dialog.answerObserver())
                dialog.answerObserver()->taskAnswered(
                    AnsweredTask { *answered, Outcome::RightFirstTry, 900 });
            runs.emplace_back(dialog.caption(), std::move(tasks));
            return static_cast<int>(TemplateDialog::IdCancel);
        });
        // The boxes as they are given, then the answer ticked, as a user would.
        dialogs.answer<MixedRowsDialog>([this](MixedRowsDialog& dialog) {
            dialog.show();
            mixedShown = dialog.checkedChoice();
            if (!mixedAnswer) {
                dialog.control<QAbstractButton>(TemplateDialog::IdCancel)->click();
                return dialog.result();
            }
            for (int row = 1; row <= 20; ++row)
                dialog.control<QCheckBox>(MixedRowsDialog::FirstRowControl + row - 1)
                    ->setChecked(std::count(mixedAnswer->rows.begin(), mixedAnswer->rows.end(), row) > 0);
            dialog.control<QCheckBox>(MixedRowsDialog::MultiplyControl)->setChecked(mixedAnswer->multiply);
            dialog.control<QCheckBox>(MixedRowsDialog::DivideControl)->setChecked(mixedAnswer->divide);
            dialog.control<QAbstractButton>(TemplateDialog::IdOk)->click();
            return dialog.result();
        });
        dialogs.answer<WhoPractisesDialog>([](WhoPractisesDialog&) { return 0; });
        dialogs.answer<CelebrationDialog>([this](CelebrationDialog& dialog) {
            celebrations << dialog.text();
            return 1;
        });
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Parameter"), QStringLiteral("Aufgaben"),
            QStringLiteral("6"));
    }
    Application& start()
    {
        app = std::make_unique<Application>(sound, nullptr, nullptr, &dialogs);
        app->start();
        return *app;
    }
    ScriptedDialogRunner dialogs;
    // The runs started: caption and run, posed with its first task.
    std::vector<std::pair<QString, std::unique_ptr<ExerciseRun>>> runs;
    // What the mixed-rows dialog answers; nothing: cancelled.
    std::optional<MixedChoice> mixedAnswer;
    std::optional<MixedChoice> mixedShown;
    // Runs the real dialog (closed at once) instead of keeping the run.
    bool realDialog = false;
    std::optional<bool> observed;
    QString dialogCaption;
    // A fact each run reports as answered right at once, and the
    // celebrations shown.
    std::optional<Fact> answered;
    QStringList celebrations;

    // A child's answers, written before the program starts, a minute apart
    // from 11 May 2026 on, or on the days after 1 May 2026 given.
    void answers(const QString& child, const std::vector<std::pair<Fact, Outcome>>& answers,
        bool current = true, const std::vector<int>& days = {})
    {
        PracticeRecord record(recordPath);
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        std::optional<qint64> id;
        for (const Child& known : record.children())
            if (known.name == child)
                id = known.id;
        if (!id)
            id = record.addChild(child);
        ASSERT_TRUE(id);
        if (current)
            record.setCurrentChild(*id);
        QDateTime time(QDate(2026, 5, 11), QTime(16, 0), Qt::UTC);
        for (size_t i = 0; i < answers.size(); ++i) {
            time = time.addSecs(60);
            const QDateTime when = i < days.size()
                ? QDateTime(QDate(2026, 5, 1).addDays(days[i]), QTime(16, 0), Qt::UTC)
                : time;
            ASSERT_TRUE(
                record.append(*id, RecordedAnswer { answers[i].first, answers[i].second, 1500, when }));
        }
    }
    // The boxes of the practice runs and the record (the test's working
    // folder has no pictures, which the program tells too).
    QStringList texts() const
    {
        QStringList texts;
        for (const MessageRequest& box : boxes)
            if (box.text.contains(QStringLiteral("Fortschritt"))
                || box.text.contains(QStringLiteral("Aufgaben")))
                texts << box.text;
        return texts;
    }
};

constexpr Operation Mul = Operation::Multiplication;

// Row 7 practised: 9 X 7 sure in May and due long since, 8 X 7 solved last,
// 3 X 7 retried earlier, 5 X 7 right. The run starts with the due fact,
// then the latest miss, then the earlier one.
TEST_F(PracticeCommandsTest, TodaysPracticeStartsWithTheDueFactsOfTheChildPractisingNow)
{
    answers(QStringLiteral("Anna"), { { { Mul, 7, 5 }, Outcome::RightFirstTry } });
    answers(QStringLiteral("Mia"),
        { { { Mul, 7, 9 }, Outcome::RightFirstTry }, { { Mul, 7, 9 }, Outcome::RightFirstTry },
            { { Mul, 7, 9 }, Outcome::RightFirstTry } },
        true, { 0, 1, 4 });
    answers(QStringLiteral("Mia"),
        { { { Mul, 7, 5 }, Outcome::RightFirstTry }, { { Mul, 7, 3 }, Outcome::RightAfterRetry },
            { { Mul, 7, 8 }, Outcome::Solved } });
    Application& zumo = start();
    zumo.dispatch(5004);
    ASSERT_EQ(runs.size(), 1u) << texts().join('|').toStdString();
    ExerciseRun& run = *runs[0].second;
    // Of two children the caption names the one practising.
    EXPECT_EQ(runs[0].first, QStringLiteral("Heute üben – Mia"));
    EXPECT_EQ(run.taskCount(), 6);
    for (const char* task : { "9 X 7 = ", "8 X 7 = ", "3 X 7 = " }) {
        EXPECT_EQ(run.taskText(), task);
        for (char d : run.answerText())
            run.typeDigit(d - '0');
        ASSERT_EQ(run.check(), CheckResult::Right);
        ASSERT_EQ(run.next(), NextResult::NextTask);
    }
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

// With "Fortschritt merken" off nothing would be recorded: the run says so
// and where to switch it on, and starts nothing.
TEST_F(PracticeCommandsTest, TodaysPracticeWithRecordingOffSaysWhereToSwitchItOn)
{
    answers(QStringLiteral("Mia"), { { { Mul, 7, 8 }, Outcome::Solved } });
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Fortschritt"), QStringLiteral("Aufzeichnen"),
        QStringLiteral("0"));
    Application& zumo = start();
    zumo.dispatch(5004);
    EXPECT_TRUE(runs.empty());
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].contains(QStringLiteral("„Einstellungen → Fortschritt merken“")))
        << texts()[0].toStdString();
}

// Everything practised is sure and the row is complete: nothing is due.
TEST_F(PracticeCommandsTest, TodaysPracticeWithNothingDueSaysSo)
{
    std::vector<std::pair<Fact, Outcome>> sureRow;
    std::vector<int> days;
    for (int number = 1; number <= 10; ++number) {
        for (int day : { 0, 1, 4 }) {
            sureRow.push_back({ { Mul, 2, number }, Outcome::RightFirstTry });
            days.push_back(QDate(2026, 5, 1).daysTo(QDate::currentDate()) - 4 + day);
        }
    }
    answers(QStringLiteral("Mia"), sureRow, true, days);
    Application& zumo = start();
    zumo.dispatch(5004);
    EXPECT_TRUE(runs.empty());
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].startsWith(QStringLiteral("Heute sind keine Aufgaben dran")))
        << texts()[0].toStdString();
}

TEST_F(PracticeCommandsTest, TodaysPracticeWithoutARecordExplainsAndStartsNothing)
{
    struct Case {
        const char* name;
        bool answersOfAnotherChild;
    };
    for (const Case c : { Case { "no record", false }, Case { "the current child has none", true } }) {
        boxes.clear();
        if (c.answersOfAnotherChild) {
            answers(QStringLiteral("Anna"), { { { Mul, 7, 5 }, Outcome::Solved } });
            answers(QStringLiteral("Ben"), {});
        }
        Application& zumo = start();
        zumo.dispatch(5004);
        EXPECT_TRUE(runs.empty()) << c.name;
        ASSERT_EQ(texts().size(), 1) << c.name;
        EXPECT_TRUE(texts()[0].contains(QStringLiteral("Übe zuerst ein paar Reihen"))) << c.name;
        // Reading the record sets up nobody.
        if (!c.answersOfAnotherChild) {
            EXPECT_TRUE(zumo.recorder().record().children().isEmpty());
        }
        app.reset();
    }
}

TEST_F(PracticeCommandsTest, MixedRowsAreChosenKeptAndDrawn)
{
    Application& zumo = start();
    mixedAnswer = MixedChoice { { 3, 12 }, false, true };
    zumo.dispatch(5005);
    EXPECT_EQ(mixedShown, (MixedChoice { {}, true, false })) << "nothing kept yet: multiplication";
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, QStringLiteral("Gemischte Reihen"));
    ExerciseRun& run = *runs[0].second;
    EXPECT_EQ(run.taskCount(), 6);
    EXPECT_EQ(run.operation(), Operation::Division);
    EXPECT_TRUE(run.row() == 3 || run.row() == 12);
    EXPECT_EQ(
        IniFile::readText(QStringLiteral("Gemischt"), QStringLiteral("Reihen"), {}, 80, SettingsFileName),
        QStringLiteral("3,12"));
    EXPECT_EQ(IniFile::readInt(QStringLiteral("Gemischt"), QStringLiteral("Teilen"), 0, SettingsFileName), 1);

    // The next time the dialog starts with that choice; cancelled, nothing runs.
    mixedAnswer.reset();
    zumo.dispatch(5005);
    EXPECT_EQ(mixedShown, (MixedChoice { { 3, 12 }, false, true }));
    EXPECT_EQ(runs.size(), 1u);
}

// A choice zumo.ini cannot take (a folder where its lock belongs) is told,
// run, and offered again while the program runs.
TEST_F(PracticeCommandsTest, MixedRowsTheFileCannotTakeAreToldAndKept)
{
    Application& zumo = start();
    // The lock file of the profile's earlier writes is replaced by a folder.
    const QString lock = IniFile::pathFor(SettingsFileName) + QStringLiteral(".lock");
    QFile::remove(lock);
    ASSERT_TRUE(QDir().mkpath(lock));
    mixedAnswer = MixedChoice { { 4 }, true, false };
    boxes.clear();
    zumo.dispatch(5005);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Die Einstellung kann nicht gespeichert werden."));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].second->row(), 4);

    mixedAnswer.reset();
    zumo.dispatch(5005);
    EXPECT_EQ(mixedShown, (MixedChoice { { 4 }, true, false }));
}

// The runs are recorded like a row's run, and leave the shared random source
// of the row runs where it was.
TEST_F(PracticeCommandsTest, PracticeRunsAreRecordedAndLeaveTheSharedRandomSourceAlone)
{
    answers(QStringLiteral("Kind"), { { { Mul, 4, 4 }, Outcome::Solved } });
    Application& zumo = start();
    realDialog = true;
    mixedAnswer = MixedChoice { { 5 }, true, false };
    seedRandom(321);
    const int first = randomDraw();
    const int second = randomDraw();
    seedRandom(321);
    EXPECT_EQ(randomDraw(), first);
    for (int command : { 5004, 5005 }) {
        observed.reset();
        zumo.dispatch(command);
        EXPECT_EQ(observed, true) << command;
        EXPECT_EQ(dialogCaption,
            command == 5004 ? QStringLiteral("Heute üben – 1 von 4") : QStringLiteral("Gemischte Reihen"));
    }
    EXPECT_EQ(randomDraw(), second);
}

// The run that makes the last fact of a row sure celebrates the row with the
// child's name, after the run; the next run of that row does not again.
TEST_F(PracticeCommandsTest, AWholeRowBecomingSureIsCelebratedOnce)
{
    std::vector<std::pair<Fact, Outcome>> row7;
    std::vector<int> days;
    const int today = int(QDate(2026, 5, 1).daysTo(QDate::currentDate()));
    for (int number = 1; number <= 10; ++number) {
        // 10 X 7 twice so far: sure with its third answer today.
        for (int day : number == 10 ? std::vector<int> { -4, -3 } : std::vector<int> { -4, -3, 0 }) {
            row7.push_back({ { Mul, 7, number }, Outcome::RightFirstTry });
            days.push_back(today + day);
        }
    }
    answers(QStringLiteral("Mia"), row7, true, days);
    Application& zumo = start();
    answered = Fact { Mul, 7, 10 };
    mixedAnswer = MixedChoice { { 7 }, true, false };
    zumo.dispatch(5005);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(celebrations, QStringList { QStringLiteral("Super, Mia! Die 7er-Reihe sitzt!") });
    zumo.dispatch(5005);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(celebrations.size(), 1) << "a row is celebrated once";
}
}
