// SPDX-License-Identifier: GPL-3.0-or-later
// Response times a child or a parent feels, from the event (a key, a click,
// a command) to the moment the window showing its effect has been painted
// into its backing store. Each benchmark runs on a copy of the build's data
// folder with the starter profile, so the real pictures are loaded.
#include "exercise/exercisedialog.h"
#include "exercise/wronganswerdialog.h"
#include "memory/memorygamedialog.h"
#include "recordingsoundplayer.h"
#include "rewards/newjokedialog.h"
#include "rewards/rewardkinddialog.h"
#include "rewards/praiselistdialog.h"
#include "settings/backgrounddialog.h"
#include "settings/choosetaskcolour.h"
#include "settings/settings.h"
#include "settings/countdialog.h"
#include "settings/fontsdialog.h"
#include "settings/sounddialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// Remembers which top-level windows have received a paint event.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted.insert(static_cast<QWidget*>(watched)->window());
        return false;
    }
    void Forget() { painted.clear(); }
    bool Painted(QWidget* window) const { return painted.contains(window); }

private:
    QSet<QWidget*> painted;
};

PaintWatch* Watch = nullptr;

// Runs the event loop until `window` has been painted since the last Forget.
void WaitUntilPainted(QWidget* window)
{
    while (!Watch->Painted(window))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double Seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// The exercise dialog whose wrong-answer dialog is only shown and painted,
// then answered "try again"; the time from the answer key to that paint is
// kept for the benchmark.
class TimedLearnDialog : public ExerciseDialog {
public:
    using ExerciseDialog::ExerciseDialog;
    QElapsedTimer sinceAnswer;
    double wrongDialogSeconds = 0;

protected:
    int RunModal(TemplateDialog& dialog) override
    {
        dialog.show();
        WaitUntilPainted(&dialog);
        wrongDialogSeconds = Seconds(sinceAnswer);
        return 1;
    }
};

struct Exercise {
    Settings settings;
    RecordingSoundPlayer sound;
    TimedLearnDialog dialog { nullptr, QStringLiteral("zumo.bmp"), QStringLiteral("7-er-Reihe"), 7, 5,
        Operation::Multiplication, settings, sound };
    Exercise()
    {
        Watch->Forget();
        dialog.show();
        WaitUntilPainted(&dialog);
    }
    // Sends a key to the focused control, as a keyboard would.
    void Key(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &dialog, key);
    }
};

void DigitTypedIntoAnswerCell(benchmark::State& state)
{
    Exercise exercise;
    for (auto _ : state) {
        Watch->Forget();
        exercise.Key(Qt::Key_3);
        WaitUntilPainted(&exercise.dialog);
        state.PauseTiming();
        Watch->Forget();
        exercise.Key(Qt::Key_Backspace);
        WaitUntilPainted(&exercise.dialog);
        state.ResumeTiming();
    }
}
BENCHMARK(DigitTypedIntoAnswerCell)->Unit(benchmark::kMicrosecond);

// A dialog from its construction to its first paint.
void DialogOpens(benchmark::State& state, const std::function<std::unique_ptr<QWidget>()>& make)
{
    for (auto _ : state) {
        Watch->Forget();
        std::unique_ptr<QWidget> dialog = make();
        dialog->show();
        WaitUntilPainted(dialog.get());
        state.PauseTiming();
        dialog.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void ExerciseDialogOpens(benchmark::State& state)
{
    Settings settings;
    RecordingSoundPlayer sound;
    DialogOpens(state, [&] {
        return std::make_unique<ExerciseDialog>(nullptr, QStringLiteral("zumo.bmp"),
            QStringLiteral("7-er-Reihe"), 7, 5, Operation::Multiplication, settings, sound);
    });
}
BENCHMARK(ExerciseDialogOpens)->Unit(benchmark::kMillisecond);

// A wrong answer ("1" is no multiple of 7) and Enter, until the wrong-answer
// dialog has been painted.
void WrongAnswerDialogAppears(benchmark::State& state)
{
    Exercise exercise;
    for (auto _ : state) {
        exercise.Key(Qt::Key_1);
        QCoreApplication::processEvents();
        Watch->Forget();
        exercise.dialog.sinceAnswer.start();
        exercise.Key(Qt::Key_Return);
        state.SetIterationTime(exercise.dialog.wrongDialogSeconds);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(WrongAnswerDialogAppears)->UseManualTime()->Unit(benchmark::kMillisecond);

// A memory game whose turned cards are clicked by the benchmark.
struct MemoryGame {
    std::unique_ptr<MemoryGameDialog> game;
    MemoryGame() { Deal(); }
    void Deal()
    {
        game.reset();
        Watch->Forget();
        game = std::make_unique<MemoryGameDialog>(nullptr, 7, 0);
        game->RevealTimer().stop();
        game->show();
        WaitUntilPainted(game.get());
    }
    // The two cells of a pair still on the board, dealing anew when none is.
    std::pair<int, int> Pair()
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const MemoryBoard& board = game->Board();
            for (int a = 0; a < MemoryBoard::CardCount; ++a) {
                for (int b = a + 1; b < MemoryBoard::CardCount; ++b) {
                    if (!board.Removed(a) && !board.Removed(b) && board.CardValue(a) == board.CardValue(b))
                        return { a, b };
                }
            }
            Deal();
        }
        return { -1, -1 };
    }
    void Click(int cell)
    {
        const CellRect r = MemoryBoard::CellRectOf(cell);
        QTest::mouseClick(
            game.get(), Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
};

void MemoryCardTurned(benchmark::State& state)
{
    MemoryGame memory;
    for (auto _ : state) {
        state.PauseTiming();
        const auto [first, second] = memory.Pair();
        Watch->Forget();
        state.ResumeTiming();
        memory.Click(first);
        WaitUntilPainted(memory.game.get());
        state.PauseTiming();
        memory.Click(second);
        memory.game->EvTimer();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(MemoryCardTurned)->Unit(benchmark::kMicrosecond);

// Two cards of a pair face up; the reveal (the timer's work) until the
// hidden picture shows in both cells.
void MemoryPairUncovered(benchmark::State& state)
{
    MemoryGame memory;
    for (auto _ : state) {
        state.PauseTiming();
        const auto [first, second] = memory.Pair();
        memory.Click(first);
        memory.Click(second);
        QCoreApplication::processEvents();
        Watch->Forget();
        state.ResumeTiming();
        memory.game->EvTimer();
        WaitUntilPainted(memory.game.get());
    }
}
BENCHMARK(MemoryPairUncovered)->Unit(benchmark::kMicrosecond);

// The task colour dialog runs modally inside its function; it is closed as
// soon as it has been painted.
void TaskColourDialogOpens(benchmark::State& state)
{
    for (auto _ : state) {
        Watch->Forget();
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&closer, &state] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && Watch->Painted(dialog)) {
                closer.stop();
                state.PauseTiming();
                dialog->reject();
            }
        });
        closer.start();
        ChooseTaskColour(nullptr);
        state.ResumeTiming();
    }
}

void RegisterSettingsDialogs()
{
    const auto help = [](int) {};
    static Settings settings;
    static qint16 sound = 1;
    static PictureChoice pictures;
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
        { "TaskCount", [] { return std::make_unique<CountDialog>(nullptr, 1); } },
        { "JokeCount", [] { return std::make_unique<CountDialog>(nullptr, 0); } },
        { "OwnPraise", [help] { return std::make_unique<PraiseListDialog>(nullptr, help); } },
        { "EnterJoke", [] { return std::make_unique<NewJokeDialog>(nullptr, 26); } },
        { "Fonts", [help] { return std::make_unique<FontsDialog>(nullptr, help); } },
        { "Background",
            [help] {
                pictures = BackgroundChoices();
                return std::make_unique<BackgroundDialog>(nullptr, pictures, help, 2200);
            } },
        { "Sound", [] { return std::make_unique<SoundDialog>(nullptr, &sound); } },
        { "RewardKind", [help] { return std::make_unique<RewardKindDialog>(nullptr, settings, help); } },
    };
    for (const auto& [name, make] : dialogs) {
        benchmark::RegisterBenchmark((std::string("SettingsDialogOpens/") + name).c_str(), DialogOpens, make)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("SettingsDialogOpens/TaskColour", TaskColourDialogOpens)
        ->Unit(benchmark::kMillisecond);
}

// A private copy of the data folder, with the starter profile as zumo.ini in
// a private configuration folder.
bool PrepareDataFolder(const QTemporaryDir& work)
{
    const QDir data(QStringLiteral(ZUMO_BENCH_DATA_DIR));
    const QDir copy(work.path() + QStringLiteral("/data"));
    const QDir config(work.path() + QStringLiteral("/config/zumo"));
    if (!copy.mkpath(QStringLiteral(".")) || !config.mkpath(QStringLiteral(".")))
        return false;
    for (const QString& name : data.entryList(QDir::Files)) {
        if (!QFile::copy(data.filePath(name), copy.filePath(name)))
            return false;
    }
    if (!QFile::copy(
            data.filePath(QStringLiteral("zumo-starter.ini")), config.filePath(QStringLiteral("zumo.ini"))))
        return false;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + QStringLiteral("/config")));
    qputenv("HOME", QFile::encodeName(work.path()));
    return QDir::setCurrent(copy.path());
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir work;
    if (!work.isValid() || !PrepareDataFolder(work)) {
        fprintf(stderr, "interaction_bench: cannot copy %s\n", ZUMO_BENCH_DATA_DIR);
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PaintWatch watch;
    Watch = &watch;
    app.installEventFilter(&watch);
    RegisterSettingsDialogs();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
