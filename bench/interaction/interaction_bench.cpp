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
#include "rewards/praiselistdialog.h"
#include "rewards/rewardkinddialog.h"
#include "settings/backgrounddialog.h"
#include "settings/choosetaskcolour.h"
#include "settings/countdialog.h"
#include "settings/fontsdialog.h"
#include "settings/settings.h"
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
            paintedWindows.insert(static_cast<QWidget*>(watched)->window());
        return false;
    }
    void forget() { paintedWindows.clear(); }
    bool painted(QWidget* window) const { return paintedWindows.contains(window); }

private:
    QSet<QWidget*> paintedWindows;
};

PaintWatch* currentWatch = nullptr;

// Runs the event loop until `window` has been painted since the last Forget.
void waitUntilPainted(QWidget* window)
{
    while (!currentWatch->painted(window))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Shows and paints the wrong-answer dialog, then answers "try again"; the
// time from the answer key to that paint is kept for the benchmark.
class TimedDialogs : public DialogRunner {
public:
    QElapsedTimer sinceAnswer;
    double wrongDialogSeconds = 0;

    int run(QDialog& dialog) override
    {
        dialog.show();
        waitUntilPainted(&dialog);
        wrongDialogSeconds = seconds(sinceAnswer);
        return 1;
    }
};

struct Exercise {
    Settings settings;
    RecordingSoundPlayer sound;
    TimedDialogs dialogs;
    ExerciseDialog dialog { nullptr, QStringLiteral("zumo.bmp"), QStringLiteral("7-er-Reihe"), 7, 5,
        Operation::Multiplication, settings, sound, 3030, dialogs };
    Exercise()
    {
        currentWatch->forget();
        dialog.show();
        waitUntilPainted(&dialog);
    }
    // Sends a key to the focused control, as a keyboard would.
    void key(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &dialog, key);
    }
};

void digitTypedIntoAnswerCell(benchmark::State& state)
{
    Exercise exercise;
    for (auto _ : state) {
        currentWatch->forget();
        exercise.key(Qt::Key_3);
        waitUntilPainted(&exercise.dialog);
        state.PauseTiming();
        currentWatch->forget();
        exercise.key(Qt::Key_Backspace);
        waitUntilPainted(&exercise.dialog);
        state.ResumeTiming();
    }
}
BENCHMARK(digitTypedIntoAnswerCell)->Unit(benchmark::kMicrosecond);

// A dialog from its construction to its first paint.
void dialogOpens(benchmark::State& state, const std::function<std::unique_ptr<QWidget>()>& make)
{
    for (auto _ : state) {
        currentWatch->forget();
        std::unique_ptr<QWidget> dialog = make();
        dialog->show();
        waitUntilPainted(dialog.get());
        state.PauseTiming();
        dialog.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void exerciseDialogOpens(benchmark::State& state)
{
    Settings settings;
    RecordingSoundPlayer sound;
    dialogOpens(state, [&] {
        return std::make_unique<ExerciseDialog>(nullptr, QStringLiteral("zumo.bmp"),
            QStringLiteral("7-er-Reihe"), 7, 5, Operation::Multiplication, settings, sound);
    });
}
BENCHMARK(exerciseDialogOpens)->Unit(benchmark::kMillisecond);

// A wrong answer ("1" is no multiple of 7) and Enter, until the wrong-answer
// dialog has been painted.
void wrongAnswerDialogAppears(benchmark::State& state)
{
    Exercise exercise;
    for (auto _ : state) {
        exercise.key(Qt::Key_1);
        QCoreApplication::processEvents();
        currentWatch->forget();
        exercise.dialogs.sinceAnswer.start();
        exercise.key(Qt::Key_Return);
        state.SetIterationTime(exercise.dialogs.wrongDialogSeconds);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(wrongAnswerDialogAppears)->UseManualTime()->Unit(benchmark::kMillisecond);

// A memory game whose turned cards are clicked by the benchmark.
struct MemoryGame {
    std::unique_ptr<MemoryGameDialog> game;
    MemoryGame() { deal(); }
    void deal()
    {
        game.reset();
        currentWatch->forget();
        game = MemoryGameDialog::create(nullptr, Settings(), 7, Operation::Multiplication);
        game->revealTimer().stop();
        game->show();
        waitUntilPainted(game.get());
    }
    // The two cells of a pair still on the board, dealing anew when none is.
    std::pair<int, int> pair()
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const MemoryBoard& board = game->board();
            for (int a = 0; a < MemoryBoard::CardCount; ++a) {
                for (int b = a + 1; b < MemoryBoard::CardCount; ++b) {
                    if (!board.removed(a) && !board.removed(b) && board.cardValue(a) == board.cardValue(b))
                        return { a, b };
                }
            }
            deal();
        }
        return { -1, -1 };
    }
    void click(int cell)
    {
        const CellRect r = MemoryBoard::cellRectOf(cell);
        QTest::mouseClick(
            game.get(), Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
};

void memoryCardTurned(benchmark::State& state)
{
    MemoryGame memory;
    for (auto _ : state) {
        state.PauseTiming();
        const auto [first, second] = memory.pair();
        currentWatch->forget();
        state.ResumeTiming();
        memory.click(first);
        waitUntilPainted(memory.game.get());
        state.PauseTiming();
        memory.click(second);
        memory.game->revealCards();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(memoryCardTurned)->Unit(benchmark::kMicrosecond);

// Two cards of a pair face up; the reveal (the timer's work) until the
// hidden picture shows in both cells.
void memoryPairUncovered(benchmark::State& state)
{
    MemoryGame memory;
    for (auto _ : state) {
        state.PauseTiming();
        const auto [first, second] = memory.pair();
        memory.click(first);
        memory.click(second);
        QCoreApplication::processEvents();
        currentWatch->forget();
        state.ResumeTiming();
        memory.game->revealCards();
        waitUntilPainted(memory.game.get());
    }
}
BENCHMARK(memoryPairUncovered)->Unit(benchmark::kMicrosecond);

// The task colour dialog runs modally inside its function; it is closed as
// soon as it has been painted.
void taskColourDialogOpens(benchmark::State& state)
{
    for (auto _ : state) {
        currentWatch->forget();
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&closer, &state] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && currentWatch->painted(dialog)) {
                closer.stop();
                state.PauseTiming();
                dialog->reject();
            }
        });
        closer.start();
        Settings settings;
        chooseTaskColour(nullptr, settings);
        state.ResumeTiming();
    }
}

void registerSettingsDialogs()
{
    const auto help = [](int) {};
    static Settings settings;
    static PictureChoice pictures;
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
        { "TaskCount",
            [] { return std::make_unique<CountDialog>(nullptr, settings, Settings::Count::Tasks); } },
        { "JokeCount",
            [] { return std::make_unique<CountDialog>(nullptr, settings, Settings::Count::Jokes); } },
        { "OwnPraise", [help] { return std::make_unique<PraiseListDialog>(nullptr, settings, help); } },
        { "EnterJoke", [] { return std::make_unique<NewJokeDialog>(nullptr, 26); } },
        { "Fonts", [help] { return std::make_unique<FontsDialog>(nullptr, settings, help); } },
        { "Background",
            [help] {
                pictures = backgroundChoices(settings);
                return std::make_unique<BackgroundDialog>(nullptr, pictures, help, 2200);
            } },
        { "Sound", [] { return std::make_unique<SoundDialog>(nullptr, true); } },
        { "RewardKind", [help] { return std::make_unique<RewardKindDialog>(nullptr, settings, help); } },
    };
    for (const auto& [name, make] : dialogs) {
        benchmark::RegisterBenchmark((std::string("SettingsDialogOpens/") + name).c_str(), dialogOpens, make)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("SettingsDialogOpens/TaskColour", taskColourDialogOpens)
        ->Unit(benchmark::kMillisecond);
}

// A private copy of the data folder, with the starter profile as zumo.ini in
// a private configuration folder.
bool prepareDataFolder(const QTemporaryDir& work)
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
    if (!work.isValid() || !prepareDataFolder(work)) {
        fprintf(stderr, "interaction_bench: cannot copy %s\n", ZUMO_BENCH_DATA_DIR);
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PaintWatch watch;
    currentWatch = &watch;
    app.installEventFilter(&watch);
    registerSettingsDialogs();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
