/*
 * Drives the exercise dialog with key clicks and checks what a run shows, plays, reports and
 * returns. ScriptedLearnDialog answers the dialogs opened on the way and keeps the jokes and
 * pictures they would have shown. LearnDialogTest writes the settings, bitmaps and joke file and
 * stops the clock; open() then builds the settings object and the dialog, so a test changes its
 * files first and opens afterwards. From there type() and enter() feed the run, and the tests read
 * the outcome from GetRun(), the canvas image, the recorded sounds and the message boxes. The
 * derived fixtures repeat such a run over tables of rewards, joke files and observed rows.
 */
#include "exercise/learndialog.h"
#include "platform/applicationname.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "recordingsoundplayer.h"
#include "rewardfixture.h"
#include "rewards/jokefile.h"
#include "rewards/showjoke.h"
#include "rewards/showpict.h"
#include "settings/inits.h"

#include <QFile>
#include <QFontMetrics>
#include <QTest>
#include <memory>

namespace {
// A clock that stands still makes time-based seeds and measured times repeatable; two dialogs
// opened in one test start from the same moment.
const QDateTime FixedTime(QDate(1995, 3, 7), QTime(9, 5, 0));

// The exercise dialog with the dialogs it opens answered by the test.
class ScriptedLearnDialog : public LearnDialog {
public:
    using LearnDialog::LearnDialog;

    // Once the list is used up, or if a test leaves it empty, each further question is answered
    // with Retry.
    std::vector<WrongChoice> wrongAnswers; // the choices, in turn
    int wrongAsked = 0;
    std::vector<QStringList> jokesShown;
    std::vector<QSize> picturesShown;

protected:
    // No event loop is started here, so a test never waits for a user: the returned number stands
    // for the button pressed. The wrong-answer dialog is told by its template id, the reward
    // dialogs by their type.
    int RunModal(TemplateDialog& dialog) override
    {
        if (dialog.Template().id == 3033) { // the wrong-answer dialog
            // The counter goes up even when the list is exhausted, so wrongAsked tells how often
            // the question came, not how many answers were scripted.
            const size_t turn = size_t(wrongAsked++);
            return int(turn < wrongAnswers.size() ? wrongAnswers[turn] : WrongChoice::Retry);
        }
        if (auto* joke = dynamic_cast<ShowJoke*>(&dialog))
            jokesShown.push_back(joke->JokeLines());
        if (auto* picture = dynamic_cast<ShowPict*>(&dialog)) {
            picture->show();
            picturesShown.push_back(picture->GetPictureSize());
        }
        return 1;
    }
};

class LearnDialogTest : public RewardFixture {
protected:
    // The files have relative names, so they land in the working directory in force once the base
    // SetUp has returned; that call has to stay first. A failed ASSERT here makes the test
    // framework skip the test body.
    void SetUp() override
    {
        RewardFixture::SetUp();
        SetClockForTesting([] { return FixedTime; });
        ASSERT_TRUE(stripes(200, 100, {}).save(QStringLiteral("zumo.bmp"), "BMP"));
        ASSERT_TRUE(stripes(300, 200, {}).save(QStringLiteral("joke.bmp"), "BMP"));
        ASSERT_TRUE(stripes(120, 90, { 0xFF0000 }).save(QStringLiteral("bild.bmp"), "BMP"));
        ASSERT_TRUE(WriteJokeFile(
            QStringLiteral("witz1.dat"), { QStringLiteral("Fritzchen"), QStringLiteral("lacht") }));
        // With one joke and one picture on offer the number drawn can only be 1, so the tests know
        // which file a reward will use.
        parameter(QStringLiteral("Witze"), QStringLiteral("1"));
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Bilder"), QStringLiteral("Anzahl"),
            QStringLiteral("1"));
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Bilder"), QStringLiteral("Bild1"),
            QStringLiteral("bild.bmp"));
    }
    void TearDown() override
    {
        // A test may install a clock that refers to one of its own local variables, which is gone
        // by now, so the clock is reset before the base class cleans up.
        SetClockForTesting({});
        RewardFixture::TearDown();
    }
    void parameter(const QString& key, const QString& value)
    {
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Parameter"), key, value);
    }
    // Settings are loaded afresh here, so ini entries must be written before the call; later
    // changes go through inits. The dialog gets inits by reference and a second call replaces that
    // object, so only the newest dialog may be driven.
    std::unique_ptr<ScriptedLearnDialog> open(
        int row = 7, int taskCount = 3, Operation op = Operation::Multiplication)
    {
        inits = std::make_unique<Inits>();
        auto dialog = std::make_unique<ScriptedLearnDialog>(nullptr, QStringLiteral("zumo.bmp"),
            QStringLiteral("7-er-Reihe"), row, taskCount, op, *inits, sound);
        dialog->show();
        return dialog;
    }
    static void type(LearnDialog& dialog, const QString& keys)
    {
        for (QChar c : keys)
            QTest::keyClick(&dialog, c.toLatin1());
    }
    // One key serves both steps of a task: it checks the answer while one is awaited, and moves on
    // once praise or the solution is shown.
    static void enter(LearnDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); }
    // Leaves the dialog at the praise; a further enter() is needed for the next task or the
    // reward. The answer places must be empty, since digits kept by a retry would push the last
    // typed one out.
    static void answerRight(LearnDialog& dialog)
    {
        type(dialog, QString::number(dialog.GetRun().Expected()));
        enter(dialog);
    }
    // The answer cell's rectangle on the task line.
    static QRect cell(LearnDialog& dialog)
    {
        dialog.CanvasImage(); // the first painting measures the answer's place
        const QFontMetrics metrics(dialog.GetTaskFont());
        const QString answer = QString::fromStdString(dialog.GetRun().AnswerText());
        // The width comes from the full answer and not from the digits typed so far, so the
        // rectangle covers all places from the start.
        return QRect(dialog.GetAnswerX(), LearnDialog::TaskTop, metrics.horizontalAdvance(answer),
            metrics.ascent() + metrics.descent());
    }
    // pixel() returns the alpha byte as well, which the mask strips, so colour must be given
    // without one. bottom() and right() are the last row and column inside the rectangle, hence
    // the inclusive loops. The area must lie within the image.
    static int count(const QImage& image, const QRect& area, QRgb colour)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    }

    // Held by the fixture because the dialog refers to it; the dialogs are locals of the test
    // bodies and are gone before the fixture is.
    std::unique_ptr<Inits> inits;
    // Collects the cues of all dialogs opened in one test, so a test that compares two runs has to
    // clear it in between.
    RecordingSoundPlayer sound;
};

constexpr QRgb Red = 0xFF0000, Black = 0x000000, Green = 0x00FF00;

TEST_F(LearnDialogTest, SetUpPosesTheFirstTaskCentredInRed)
{
    auto dialog = open();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("7-er-Reihe"));
    EXPECT_EQ(dialog->OkLabel(), QStringLiteral("OK"));
    const ExerciseRun& run = dialog->GetRun();
    ASSERT_EQ(run.TaskNo(), 1);
    EXPECT_EQ(run.DisplayText(), run.TaskText() + std::string(size_t(run.AnswerLen()), '?'));

    const QImage image = dialog->CanvasImage();
    const QFontMetrics metrics(dialog->GetTaskFont());
    // The line is centred by the width of the solved text, not of the question marks, so the task
    // need not shift when digits take their place.
    const int w = metrics.horizontalAdvance(QString::fromStdString(run.SolvedText()));
    const int x = (dialog->width() - w) / 2;
    const QRect line(x, LearnDialog::TaskTop, w, metrics.ascent() + metrics.descent());
    // Glyph edges may be blended with the background and count() accepts exact matches only, so
    // the tests use lower bounds for text and demand zero where nothing may be drawn.
    EXPECT_GT(count(image, line, Red), 50);
    // The strip stops one column short of the line, and the one on the right starts two columns
    // after it, which leaves room for glyphs that reach slightly beyond their advance width.
    EXPECT_EQ(count(image, QRect(0, 0, x - 1, dialog->height()), Red), 0)
        << "centred: nothing left of the line";
    EXPECT_EQ(count(image, QRect(x + w + 2, 0, dialog->width() - x - w - 2, dialog->height()), Red), 0);
    EXPECT_EQ(count(image, QRect(0, 0, dialog->width(), LearnDialog::TaskTop - 1), Red), 0);
    EXPECT_EQ(dialog->GetAnswerX(), x + metrics.horizontalAdvance(QString::fromStdString(run.TaskText())));
}

TEST_F(LearnDialogTest, TaskColourFromTheLowBitsOfTheColourSettings)
{
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Farben"), QStringLiteral("Red"), QStringLiteral("300"));
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Farben"), QStringLiteral("Green"), QStringLiteral("0"));
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Farben"), QStringLiteral("Blue"), QStringLiteral("255"));
    auto dialog = open();
    // Only the low eight bits of a setting count: 300 is 256 + 44, so the red part becomes 44. The
    // pixel check below uses that result directly.
    EXPECT_EQ(dialog->GetTaskColour(), QColor(300 & 0xFF, 0, 255));
    type(*dialog, QStringLiteral("1"));
    EXPECT_GT(count(dialog->CanvasImage(), cell(*dialog), QColor(44, 0, 255).rgb() & 0xFFFFFF), 10);
}

TEST_F(LearnDialogTest, TypedDigitsStandOnABlackCellAndARepaintDrawsThemRed)
{
    auto dialog = open();
    const QRect answer = cell(*dialog);
    EXPECT_EQ(count(dialog->CanvasImage(), answer, Black), 0) << "no cell before typing";
    type(*dialog, QStringLiteral("1"));
    EXPECT_EQ(dialog->GetRun().TypedCount(), 1);
    QImage image = dialog->CanvasImage();
    // The digit covers part of the cell, so a third of its area in black is enough to tell a
    // filled cell from stray pixels.
    EXPECT_GT(count(image, answer, Black), answer.width() * answer.height() / 3);
    EXPECT_GT(count(image, answer, Red), 10);

    QTest::keyClick(dialog.get(), Qt::Key_Backspace);
    EXPECT_EQ(dialog->GetRun().TypedCount(), 0);

    type(*dialog, QStringLiteral("2"));
    // Typing paints only onto the existing picture; Invalidate makes the next CanvasImage draw the
    // whole line again, and there the digit stands on the background without a cell.
    dialog->DialogCanvas().Invalidate();
    image = dialog->CanvasImage();
    EXPECT_EQ(count(image, answer, Black), 0) << "a repaint draws the line without the cell";
    EXPECT_GT(count(image, answer, Red), 10);
}

TEST_F(LearnDialogTest, RightAnswerPraisesAndRelabels)
{
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Lobe"), QStringLiteral("Anzahl"), QStringLiteral("1"));
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Lobe"), QStringLiteral("Lob1"),
        QString(45, QLatin1Char('x')));
    auto dialog = open();
    answerRight(*dialog);
    // The praise text is cut to 39 characters, so the 45 written above lose their last six.
    EXPECT_EQ(dialog->PraiseText(), QString(39, QLatin1Char('x')));
    EXPECT_EQ(dialog->OkLabel(), QStringLiteral("&Nächste"));
    EXPECT_TRUE(sound.played.isEmpty());
    QTest::keyClick(dialog.get(), Qt::Key_Backspace);
    // After praise the digits can still be erased, unlike after a solution, where the run is
    // locked.
    EXPECT_EQ(dialog->GetRun().TypedCount(), dialog->GetRun().AnswerLen() - 1) << "erasing still works";
    enter(*dialog);
    EXPECT_EQ(dialog->GetRun().TaskNo(), 2);
    EXPECT_EQ(dialog->PraiseText(), QString());
    // From the second task on the label carries an access key; the dialog starts with a plain
    // "OK".
    EXPECT_EQ(dialog->OkLabel(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog->GetAnswerX() >= 0, true);
}

TEST_F(LearnDialogTest, WrongAnswerRetryKeepsDigitsSolveShowsGreenSolution)
{
    auto dialog = open();
    dialog->wrongAnswers = { WrongChoice::Retry, WrongChoice::Solve };
    type(*dialog, QStringLiteral("0"));
    enter(*dialog);
    EXPECT_EQ(dialog->wrongAsked, 1);
    EXPECT_EQ(dialog->GetRun().Typed(), "0");
    EXPECT_EQ(dialog->GetRun().Mode(), RunMode::AwaitAnswer);
    EXPECT_EQ(sound.played, QStringList { QStringLiteral("gemein.wav") });

    // The retry kept the 0 on the line, so Return alone checks it a second time and brings up the
    // question again, now answered with Solve.
    enter(*dialog);
    EXPECT_EQ(dialog->wrongAsked, 2);
    EXPECT_EQ(dialog->GetRun().DisplayText(), dialog->GetRun().SolvedText());
    EXPECT_EQ(dialog->OkLabel(), QStringLiteral("&Nächste"));
    EXPECT_EQ(sound.played, (QStringList { QStringLiteral("gemein.wav"), QStringLiteral("tusch.wav") }));
    const QRect answer = cell(*dialog);
    QImage image = dialog->CanvasImage();
    EXPECT_GT(count(image, answer, Green), 10);
    EXPECT_GT(count(image, answer, Black), 10);

    // The whole image is compared, not just the cell, so a digit that is refused must not cause
    // painting anywhere.
    type(*dialog, QStringLiteral("5"));
    EXPECT_EQ(dialog->CanvasImage(), image) << "a digit changes nothing while the solution is shown";

    dialog->DialogCanvas().Invalidate();
    image = dialog->CanvasImage();
    EXPECT_EQ(count(image, answer, Green), 0) << "after a repaint the solution is in the task colour";
    EXPECT_GT(count(image, answer, Red), 10);
}

TEST_F(LearnDialogTest, CuesFollowTheSettingsAtTheMomentTheyAreDue)
{
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("3"));
    auto dialog = open(7, 2);
    dialog->wrongAnswers = { WrongChoice::Retry, WrongChoice::Retry };
    // Set on the live object after the dialog was built: a dialog that copied the setting on
    // opening would still play the cue.
    inits->SetSound(0);
    enter(*dialog); // nothing typed: wrong, try again
    EXPECT_TRUE(sound.played.isEmpty()) << "switched off after the dialog was built";
    inits->SetSound(1);
    enter(*dialog);
    EXPECT_EQ(sound.played, QStringList { QStringLiteral("gemein.wav") });

    // The reward kind, too, is the one in force when the run ends.
    inits->SetRewardKind(1);
    for (int task = 1; task <= 2; ++task) {
        answerRight(*dialog);
        enter(*dialog);
    }
    EXPECT_EQ(sound.played, (QStringList { QStringLiteral("gemein.wav"), QStringLiteral("nananana.wav") }));
    EXPECT_EQ(dialog->jokesShown.size(), 1u);
}

TEST_F(LearnDialogTest, AnswerCellEndsWhereTheLineEnds)
{
    // The cell is measured from the answer's place, the erasing band from the
    // whole line: unless the widths add up, a sliver of the cell stays beside
    // the next task. Every task of a long run, each one solved.
    auto dialog = open(7, 10);
    // One Solve for each of the ten tasks; with a shorter list the later tasks would fall back to
    // Retry and stay open.
    dialog->wrongAnswers.assign(10, WrongChoice::Solve);
    const QFontMetrics metrics(dialog->GetTaskFont());
    for (int task = 1; task <= 10; ++task) {
        const QString solved = QString::fromStdString(dialog->GetRun().SolvedText());
        const int w = metrics.horizontalAdvance(solved);
        enter(*dialog); // nothing typed: wrong, then solved
        // right() is the last column inside the cell, so one is added to get its edge. With the
        // answer placed after the task text, both sides agree only if the widths of task and
        // answer add up to that of the solved line.
        EXPECT_EQ(cell(*dialog).right() + 1, (dialog->width() - w) / 2 + w) << solved.toStdString();
        enter(*dialog);
    }
}

struct RewardCase {
    const char* kind; // [Parameter] Belohnungsart
    const char* soundSetting;
    bool solveOne; // one task solved with "Lösen"
    QStringList sounds; // after the wrong-answer cues
    int jokes;
    int pictures;
};

class LearnDialogRewardTest : public LearnDialogTest, public testing::WithParamInterface<RewardCase> { };

TEST_P(LearnDialogRewardTest, LastAnswerEndsTheRunWithItsReward)
{
    const RewardCase& c = GetParam();
    parameter(QStringLiteral("Belohnungsart"), QString::fromLatin1(c.kind));
    parameter(QStringLiteral("Sound"), QString::fromLatin1(c.soundSetting));
    auto dialog = open(7, 3);
    // Used up by the task that is solved; in the cases without one the question never comes and
    // the entry stays unused.
    dialog->wrongAnswers = { WrongChoice::Solve };
    for (int task = 1; task <= 3; ++task) {
        ASSERT_TRUE(dialog->isVisible());
        if (task == 2 && c.solveOne) {
            enter(*dialog); // nothing typed: wrong, then solved
            enter(*dialog);
        } else {
            answerRight(*dialog);
            enter(*dialog);
        }
    }
    // The Return after the third answer plays the cue, shows the reward and closes the dialog.
    // Result 1 marks a run played to its end, whereas leaving it early gives 2.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 1);
    // All cues of the run are compared, so where a task was solved the expected list holds the cue
    // for the solution and nothing for a reward.
    EXPECT_EQ(sound.played, c.sounds);
    EXPECT_EQ(int(dialog->jokesShown.size()), c.jokes);
    EXPECT_EQ(int(dialog->picturesShown.size()), c.pictures);
    if (c.jokes) {
        // Two lines were written but nine come back: the two texts and seven empty ones.
        EXPECT_EQ(dialog->jokesShown[0],
            QStringList({ QStringLiteral("Fritzchen"), QStringLiteral("lacht") })
                + QStringList(7, QString()));
    }
    if (c.pictures) {
        EXPECT_EQ(dialog->picturesShown[0], QSize(120, 90));
    }
    EXPECT_TRUE(boxes.empty());
}

const QString Tusch = QStringLiteral("tusch.wav");
const QString Nananana = QStringLiteral("nananana.wav");
const QString Beifall = QStringLiteral("beifall.wav");

// Sound "0" silences the cue but not the reward itself. Kind 7 behaves like 3 and gives nothing,
// and a solved task takes away both the reward and its cue.
INSTANTIATE_TEST_SUITE_P(Kinds, LearnDialogRewardTest,
    testing::Values(RewardCase { "0", "1", false, { Beifall }, 0, 1 },
        RewardCase { "1", "1", false, { Nananana }, 1, 0 }, RewardCase { "3", "1", false, {}, 0, 0 },
        RewardCase { "7", "1", false, {}, 0, 0 }, RewardCase { "0", "0", false, {}, 0, 1 },
        RewardCase { "1", "0", false, {}, 1, 0 }, RewardCase { "1", "1", true, { Tusch }, 0, 0 },
        RewardCase { "0", "0", true, {}, 0, 0 }));

TEST_F(LearnDialogTest, RandomKindFollowsTheRunsDraw)
{
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("2"));
    auto dialog = open(7, 2);
    // A run of the same seed, driven the same way, draws the same reward.
    ExerciseRun reference(7, Operation::Multiplication, 2, 0);
    reference.Start(unsigned(CalendarSeconds() & 0xFFFF));
    for (int task = 0; task < 2; ++task) {
        for (char c : reference.AnswerText())
            reference.TypeDigit(c - '0');
        reference.Check();
        reference.Next();
        answerRight(*dialog);
        enter(*dialog);
    }
    const Reward expected = reference.ChooseReward(RewardKind::Random);
    // Exactly one of the two lists may hold an entry, so a wrong choice fails both checks.
    EXPECT_EQ(dialog->jokesShown.size(), expected == Reward::JokeReward ? 1u : 0u);
    EXPECT_EQ(dialog->picturesShown.size(), expected == Reward::PictureReward ? 1u : 0u);
}

TEST_F(LearnDialogTest, EscapeAndCloseBoxAbandonWithoutRewardOrSound)
{
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("1"));
    for (bool closeBox : { false, true }) {
        auto dialog = open(7, 1);
        // The only task is right and praised, so one more Return would bring the joke. Leaving at
        // this very point shows that the reward belongs to that step and not to the right answer.
        answerRight(*dialog);
        if (closeBox)
            dialog->close();
        else
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 2);
        EXPECT_TRUE(dialog->jokesShown.empty());
    }
    EXPECT_TRUE(sound.played.isEmpty());
}

TEST_F(LearnDialogTest, MissingBackgroundIsReportedOnceAndThePlainColourUsed)
{
    // Has to happen before open(), because the background is looked for when the dialog is set up.
    ASSERT_TRUE(QFile::remove(QStringLiteral("zumo.bmp")));
    auto dialog = open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Bitmap-Datei nicht öffnen"));
    EXPECT_EQ(boxes[0].caption, ApplicationName());
    answerRight(*dialog);
    // The forced repaint must fall back to the plain colour without reporting the missing file
    // again, so the box count stays at one.
    dialog->DialogCanvas().Invalidate();
    EXPECT_EQ(dialog->CanvasImage().pixel(2, 2), dialog->palette().color(QPalette::Base).rgb());
    EXPECT_EQ(boxes.size(), 1u);
}

struct JokeFileCase {
    const char* name;
    QByteArray bytes; // empty: no file at all
    bool shown;
    int lines;
    bool message;
};

class LearnDialogJokeTest : public LearnDialogTest, public testing::WithParamInterface<JokeFileCase> { };

// Builds a joke file: four leading bytes, the three letters plus the literal's closing zero, then
// records of 50 bytes filled up with zeros. Only the first record carries text, so records(5,
// "eins") is 4 + 5 * 50 = 254 bytes long.
QByteArray records(int count, const QByteArray& first)
{
    QByteArray bytes("RLS", 4);
    for (int i = 0; i < count; ++i) {
        QByteArray record = i == 0 ? first : QByteArray();
        // A fixed length matters because the records have no separators; a longer text would be
        // cut to 50 bytes.
        record.resize(50, '\0');
        bytes += record;
    }
    return bytes;
}

TEST_P(LearnDialogJokeTest, JokeFilesReadForTheReward)
{
    const JokeFileCase& c = GetParam();
    // SetUp has already written a good file, which would otherwise be read in the case that wants
    // none.
    QFile::remove(QStringLiteral("witz1.dat"));
    if (!c.bytes.isEmpty()) {
        // The file is closed at the end of this block, so its buffered bytes are on disk before
        // the dialog reads them.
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
    ASSERT_EQ(dialog->jokesShown.size(), c.shown ? 1u : 0u);
    if (c.shown) {
        EXPECT_EQ(dialog->jokesShown[0].size(), c.lines);
    }
    ASSERT_EQ(boxes.size(), c.message ? 1u : 0u);
    if (c.message) {
        EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Datei witz.1 nicht öffnen!"));
        EXPECT_EQ(boxes[0].caption, QString());
    }
}

// A file with fewer than nine records gives as many lines as it holds. Three bytes are less than
// the leading four: no joke appears, but no message either, unlike for a file that does not exist.
INSTANTIATE_TEST_SUITE_P(Files, LearnDialogJokeTest,
    testing::Values(JokeFileCase { "missing", {}, false, 0, true },
        JokeFileCase { "five lines", records(5, "eins"), true, 5, false },
        JokeFileCase { "two lines", records(2, "eins"), true, 2, false },
        JokeFileCase { "three bytes", QByteArray("RLS", 3), false, 0, false }),
    [](const testing::TestParamInfo<JokeFileCase>& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "five lines" becomes
        // "five_lines".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(LearnDialogTest, JokeTextComesBackFromTheOemCodePage)
{
    QFile file(QStringLiteral("witz1.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes 84, 94, 81 and E1 are ä, ö, ü and ß in the OEM code page; read as Latin-1 they
    // would come out as other characters. A hex escape swallows hex digits that follow it, so a
    // text with a letter from a to f behind one has to be split.
    file.write(records(1, QByteArray("B\x84r \x94l \x81") + char(0xE1)));
    // Closed by hand because the object lives on to the end of the test while the dialog reads the
    // file before that.
    file.close();
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("1"));
    auto dialog = open(7, 1);
    answerRight(*dialog);
    enter(*dialog);
    ASSERT_EQ(dialog->jokesShown.size(), 1u);
    EXPECT_EQ(dialog->jokesShown[0], QStringList { QStringLiteral("Bär öl üß") });
}

TEST_F(LearnDialogTest, EmptyPictureListReportsAndShowsNoPicture)
{
    // The count stays at 1 while the entry is blank, so a picture is still picked and the cue
    // still plays before the name turns out to be unusable.
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Bilder"), QStringLiteral("Bild1"), QString());
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("0"));
    auto dialog = open(7, 1);
    answerRight(*dialog);
    enter(*dialog);
    EXPECT_EQ(sound.played, QStringList { QStringLiteral("beifall.wav") });
    EXPECT_TRUE(dialog->picturesShown.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Bitmap-Datei nicht öffnen"));
}

TEST_F(LearnDialogTest, MissingJokePictureEndsTheRewardWithTheBitmapError)
{
    ASSERT_TRUE(QFile::remove(QStringLiteral("joke.bmp")));
    parameter(QStringLiteral("Belohnungsart"), QStringLiteral("1"));
    auto dialog = open(7, 1);
    answerRight(*dialog);
    enter(*dialog);
    // The run ends as usual although the reward failed: the error is stored in the dialog instead
    // of leaving the key handler, and the caller can rethrow it.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->jokesShown.empty());
    // Rethrowing an empty exception pointer is undefined, so the test has to stop here if none was
    // stored.
    ASSERT_TRUE(dialog->PendingError());
    EXPECT_THROW(std::rethrow_exception(dialog->PendingError()), BitmapError);
}
}

namespace {
// Keeps a copy of each report, so the tests can look at them after the call and after the dialog
// is gone.
class RecordingObserver : public AnswerObserver {
public:
    void TaskAnswered(const AnsweredTask& task) override { tasks.push_back(task); }
    std::vector<AnsweredTask> tasks;
};

// What a run shows and plays, step by step, to compare runs with and without
// an observer.
struct RunTrace {
    QStringList lines;
    QStringList sounds;
    size_t jokes = 0;
    // Defaulted, so a member added later takes part in the comparison by itself.
    bool operator==(const RunTrace&) const = default;
};

struct ObservedCase {
    const char* name;
    Operation op;
    int row;
};

class LearnDialogObserverTest : public LearnDialogTest, public testing::WithParamInterface<ObservedCase> {
protected:
    // Three tasks: right at once; wrong, "Nochmal", right; wrong, "Lösen".
    RunTrace Play(AnswerObserver* observer, std::vector<int>* multipliers)
    {
        parameter(QStringLiteral("Belohnungsart"), QStringLiteral("1"));
        auto dialog = open(GetParam().row, 3, GetParam().op);
        // The first task is already on show when the observer is set, so its report must not
        // depend on an observer being there from the start.
        dialog->SetAnswerObserver(observer);
        dialog->wrongAnswers = { WrongChoice::Retry, WrongChoice::Solve };
        RunTrace trace;
        auto note = [&] { trace.lines << QString::fromStdString(dialog->GetRun().DisplayText()); };
        // A task is on show: note its multiplier or quotient.
        auto posed = [&] {
            note();
            const ExerciseRun& run = dialog->GetRun();
            // For a product the row is divided out, so 21 in row 7 notes 3; for a division the
            // expected answer is already the quotient, so 28 / 4 notes 7.
            if (multipliers)
                multipliers->push_back(
                    run.Kind() == Operation::Division ? run.Expected() : run.Expected() / run.Row());
        };
        posed();
        answerRight(*dialog);
        note();
        enter(*dialog);
        posed();
        type(*dialog, QStringLiteral("0"));
        enter(*dialog);
        note();
        // The retry left the 0 in place; without erasing it the right answer would not fit and the
        // check would fail again.
        QTest::keyClick(dialog.get(), Qt::Key_Backspace);
        answerRight(*dialog);
        note();
        enter(*dialog);
        posed();
        type(*dialog, QStringLiteral("0"));
        enter(*dialog);
        note();
        enter(*dialog);
        trace.sounds = sound.played;
        trace.jokes = dialog->jokesShown.size();
        // The recorder belongs to the fixture and is shared by both calls of Play, so the second
        // trace would otherwise begin with the cues of the first.
        sound.played.clear();
        return trace;
    }
};

TEST_P(LearnDialogObserverTest, EverySettledTaskIsReportedAndTheRunStaysTheSame)
{
    const RunTrace unobserved = Play(nullptr, nullptr);
    RecordingObserver observer;
    std::vector<int> multipliers;
    const RunTrace observed = Play(&observer, &multipliers);
    // Both runs open at the same stopped time and so should pose the same tasks; a difference in
    // text, cues or joke count would mean that the observer influenced the run.
    EXPECT_EQ(observed, unobserved);

    // Both sizes are asserted first, since the loop below indexes the two vectors without a check.
    ASSERT_EQ(observer.tasks.size(), 3u);
    ASSERT_EQ(multipliers.size(), 3u);
    const AnswerOutcome outcomes[]
        = { AnswerOutcome::RightFirstTry, AnswerOutcome::RightAfterRetry, AnswerOutcome::Solved };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(observer.tasks[i].Kind, GetParam().op);
        EXPECT_EQ(observer.tasks[i].Row, GetParam().row);
        EXPECT_EQ(observer.tasks[i].Number, multipliers[i]) << i;
        EXPECT_EQ(observer.tasks[i].Outcome, outcomes[i]) << i;
        EXPECT_GE(observer.tasks[i].Milliseconds, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LearnDialogObserverTest,
    testing::Values(ObservedCase { "Times7", Operation::Multiplication, 7 },
        ObservedCase { "Times1000", Operation::Multiplication, 1000 },
        ObservedCase { "Divide4", Operation::Division, 4 }),
    [](const testing::TestParamInfo<ObservedCase>& info) { return std::string(info.param.name); });

TEST_F(LearnDialogTest, AnAbandonedRunReportsOnlyTheTasksSettled)
{
    RecordingObserver observer;
    // No answers are scripted, so the wrong second task gets the Retry that RunModal falls back
    // to.
    auto dialog = open(7, 3);
    dialog->SetAnswerObserver(&observer);
    answerRight(*dialog);
    enter(*dialog);
    enter(*dialog); // nothing typed: wrong, "Nochmal"; the task stays open
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    // The second task was answered wrongly but neither put right nor solved, so Escape leaves it
    // without a report.
    ASSERT_EQ(observer.tasks.size(), 1u);
    EXPECT_EQ(observer.tasks[0].Outcome, AnswerOutcome::RightFirstTry);
}

TEST_F(LearnDialogTest, TheTimeRunsFromTheTaskToItsFirstAnswerCommand)
{
    QDateTime now = FixedTime;
    // The clock reads the local variable by reference, so changing now moves the dialog's time;
    // now is declared before the dialog and therefore outlives it.
    SetClockForTesting([&now] { return now; });
    RecordingObserver observer;
    auto dialog = open(7, 2);
    dialog->SetAnswerObserver(&observer);
    now = now.addMSecs(2400);
    enter(*dialog); // wrong: the time stops here, not at the right answer
    now = now.addMSecs(5000);
    answerRight(*dialog);
    now = now.addMSecs(9000); // reading the praise does not count
    enter(*dialog);
    now = now.addMSecs(1100);
    answerRight(*dialog);
    // The first task is reported with 2400 and not 7400, as the 5000 after the wrong answer are
    // left out. The second starts with the Return that poses it, so the 9000 spent on the praise
    // are in neither time.
    ASSERT_EQ(observer.tasks.size(), 2u);
    EXPECT_EQ(observer.tasks[0].Milliseconds, 2400);
    EXPECT_EQ(observer.tasks[0].Outcome, AnswerOutcome::RightAfterRetry);
    EXPECT_EQ(observer.tasks[1].Milliseconds, 1100);
    // A clock set back never gives a negative time.
    auto again = open(7, 1);
    again->SetAnswerObserver(&observer);
    // The clock now stands a minute before the moment the task was posed; the difference of -60000
    // has to be reported as 0.
    now = now.addSecs(-60);
    answerRight(*again);
    ASSERT_EQ(observer.tasks.size(), 3u);
    EXPECT_EQ(observer.tasks[2].Milliseconds, 0);
}
}
