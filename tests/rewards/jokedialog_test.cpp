// SPDX-License-Identifier: GPL-3.0-or-later
#include "rewardfixture.h"
#include "rewards/jokedialog.h"
#include "settings/settings.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>

namespace {
// Checks where a joke window puts its picture and text by reading pixels back from the canvas it
// has drawn. The fixture leaves a striped picture as joke.bmp under a relative name, and
// JokeDialog::create must find it there or hand back null, so the tests assert the pointer before
// using it. The layout tests show the window first and then compare canvas pixels with positions
// worked out from the dialog's own font metrics. The last two tests swap the striped picture for a
// damaged one and for the built one.
class JokeDialogTest : public RewardFixture {
protected:
    void SetUp() override
    {
        RewardFixture::SetUp();
        // Columns 0-9 red, 10-19 blue, the rest white.
        ASSERT_TRUE(stripes(500, 300, { 0xFF0000, 0x0000FF }).save(QStringLiteral("joke.bmp"), "BMP"));
    }
    // True when some pixel of the row band [top, bottom) between x 40 and 560
    // is dark.
    static bool inkIn(const QImage& image, int top, int bottom)
    {
        // The scan has to start right of the stripes, because they count as dark too: qGray weighs
        // pure blue as 255 * 5 / 32 = 39 and pure red as 87, both under 100.
        for (int y = top; y < bottom; ++y) {
            for (int x = 40; x < 560; ++x) {
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(JokeDialogTest, SizedCentredAndPictureShiftedTenColumns)
{
    const std::unique_ptr<JokeDialog> dialog
        = JokeDialog::create({ QStringLiteral("Hallo") }, Settings(), nullptr);
    ASSERT_TRUE(dialog);
    JokeDialog& joke = *dialog;
    joke.show();
    EXPECT_EQ(joke.frameGeometry().size(), QSize(600, 365));
    // This works out to (212, 201); the odd 403 spare rows are halved by integer division.
    EXPECT_EQ(joke.frameGeometry().topLeft(), QPoint((1024 - 600) / 2, (768 - 365) / 2));
    EXPECT_EQ(joke.windowTitle(), QStringLiteral("Ich erzähl dir einen Witz"));
    const QImage image = joke.dialogCanvas().image();
    // Window column x shows picture column x + 10, so columns 0-9 show the blue stripe and column
    // 10 shows picture column 20, the first white one. The mask drops the alpha byte.
    EXPECT_EQ(image.pixel(0, 50) & 0xFFFFFF, 0x0000FFu) << "the first ten columns are not shown";
    EXPECT_EQ(image.pixel(9, 50) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.pixel(10, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(JokeDialogTest, LinesStartAt90AndStepByCellHeightPlusThree)
{
    const QStringList lines = { QStringLiteral("WWWW"), QString(), QStringLiteral("WWWW") };
    const std::unique_ptr<JokeDialog> dialog = JokeDialog::create(lines, Settings(), nullptr);
    ASSERT_TRUE(dialog);
    JokeDialog& joke = *dialog;
    joke.show();
    const QFontMetrics metrics(joke.textFont());
    // The leading is left out of the cell height. With h = 20 the three lines start at 90, 113 and
    // 136, and the band below the last one begins at 159.
    const int h = metrics.ascent() + metrics.descent();
    EXPECT_NEAR(h, 20, 1);
    const QImage image = joke.dialogCanvas().image();
    EXPECT_FALSE(inkIn(image, 60, 90)) << "nothing above the first line";
    EXPECT_TRUE(inkIn(image, 90, 90 + h));
    EXPECT_FALSE(inkIn(image, 90 + h + 3, 90 + 2 * (h + 3))) << "the empty line still takes its place";
    EXPECT_TRUE(inkIn(image, 90 + 2 * (h + 3), 90 + 3 * (h + 3)));
    EXPECT_FALSE(inkIn(image, 90 + 3 * (h + 3), 300));
    // Text begins 40 pixels in.
    for (int y = 90; y < 90 + h; ++y)
        EXPECT_GT(qGray(image.pixel(39, y)), 100) << y;
}

TEST_F(JokeDialogTest, ResizingMovesNeitherPictureNorText)
{
    const std::unique_ptr<JokeDialog> dialog
        = JokeDialog::create({ QStringLiteral("WWWW") }, Settings(), nullptr);
    ASSERT_TRUE(dialog);
    JokeDialog& joke = *dialog;
    joke.show();
    // The copied corner holds the stripes and the start of the text, so content that was centred
    // or scaled to the new size would change it.
    const QImage before = joke.dialogCanvas().image().copy(0, 0, 300, 200);
    joke.resize(700, 450);
    EXPECT_EQ(joke.dialogCanvas().image().copy(0, 0, 300, 200), before);
}

TEST_F(JokeDialogTest, JokeFontFromTheSettings)
{
    const std::unique_ptr<JokeDialog> plain = JokeDialog::create({}, Settings(), nullptr);
    ASSERT_TRUE(plain);
    // QFontInfo names the font that was really resolved, while QFont::family() would just repeat
    // the requested name.
    EXPECT_EQ(QFontInfo(plain->textFont()).family(), QStringLiteral("Liberation Sans"))
        << "Arial when nothing is set";
    writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Fonts"), QStringLiteral("JokeFont"),
        QStringLiteral("DejaVu Sans"));
    // A new Settings object is built after the ini file is written, so that the entry is there to
    // be read.
    const std::unique_ptr<JokeDialog> joke = JokeDialog::create({}, Settings(), nullptr);
    ASSERT_TRUE(joke);
    EXPECT_EQ(QFontInfo(joke->textFont()).family(), QStringLiteral("DejaVu Sans"));
    const QFontMetrics metrics(joke->textFont());
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 20, 1);
    EXPECT_NEAR(metrics.averageCharWidth(), 12, 1);
}

TEST_F(JokeDialogTest, MissingOrDamagedPictureGivesNoDialog)
{
    ASSERT_TRUE(QFile::remove(QStringLiteral("joke.bmp")));
    EXPECT_EQ(JokeDialog::create({ QStringLiteral("x") }, Settings(), nullptr), nullptr);
    QFile damaged(QStringLiteral("joke.bmp"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The file starts with the two letters of a BMP signature but has no usable header behind
    // them, so a check of the signature alone would not catch it.
    damaged.write("BM and nothing else");
    damaged.close();
    EXPECT_EQ(JokeDialog::create({ QStringLiteral("x") }, Settings(), nullptr), nullptr);
}

// The joke picture the build draws: a line of 34 capitals, as many as a joke
// line holds, lies on the note wherever the joke display draws it.
TEST_F(JokeDialogTest, TheShippedPictureHoldsALineOf34CapitalsOnItsNote)
{
    // QFile::copy refuses to overwrite, so the striped picture has to go first.
    ASSERT_TRUE(QFile::remove(QStringLiteral("joke.bmp")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUMO_BUILT_DATA_DIR "/joke.bmp"), QStringLiteral("joke.bmp")));
    const QImage picture(QStringLiteral("joke.bmp"));
    ASSERT_FALSE(picture.isNull());
    const QString lines[] = {
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜABCDE"),
        QString(34, u'H'),
        QStringLiteral("ÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄ"),
    };
    for (const QString& line : lines) {
        // The strings are counted by hand: 26 + 3 + 5, and eleven times ÄÖÜ plus one Ä, both give
        // 34.
        ASSERT_EQ(line.size(), 34);
        const std::unique_ptr<JokeDialog> dialog
            = JokeDialog::create(QStringList(9, line), Settings(), nullptr);
        ASSERT_TRUE(dialog);
        dialog->show();
        const QFontMetrics metrics(dialog->textFont());
        const QList<int> tops = dialog->lineTops();
        // The picture under the text and a margin after it, where the
        // window shows it (shifted ten columns).
        const QRect text(QPoint(40, tops.first()),
            QPoint(40 + metrics.horizontalAdvance(line) + 6, tops.last() + metrics.height()));
        // The corner pixel of the text area sets the reference colour, so the whole area must
        // match it exactly; a single pixel of shading or border counts as off.
        const QRgb paper = picture.pixel(text.left() + 10, text.top());
        int off = 0;
        // Both loops include their end value because a QRect built from two points contains both
        // corners.
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                off += picture.pixel(x + 10, y) != paper;
        EXPECT_EQ(off, 0) << line.toStdString() << " ends at " << text.right();
    }
}
}
