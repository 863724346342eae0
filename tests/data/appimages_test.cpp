// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the program's own icons, menu marks and help cursor as the program
// loads them from its compiled-in resources.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QImage load(const char* path)
{
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
}

bool isBlack(QRgb p)
{
    return qAlpha(p) == 255 && qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64;
}

// The lowest row, within rows 7…12, where column x of a face is black: the
// mouth line at that column.
int mouthRow(const QImage& face, int x)
{
    for (int y = 12; y >= 7; --y) {
        if (isBlack(face.pixel(x, y)))
            return y;
    }
    return -1;
}

struct FaceCase {
    const char* path;
    bool smiles;
};

void PrintTo(const FaceCase& c, std::ostream* os)
{
    *os << c.path;
}

class MenuMark : public testing::TestWithParam<FaceCase> { };

TEST_P(MenuMark, IsAYellowFaceOnWhiteWithItsMouth)
{
    const QImage face = load(GetParam().path);
    ASSERT_EQ(face.size(), QSize(14, 14));
    QList<QRgb> colours;
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 14; ++x) {
            if (!colours.contains(face.pixel(x, y)))
                colours.append(face.pixel(x, y));
        }
    }
    EXPECT_LE(colours.size(), 16);
    EXPECT_EQ(face.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(face.pixel(13, 13), qRgb(255, 255, 255));
    const QRgb cheek = face.pixel(3, 6);
    EXPECT_GT(qRed(cheek), 200);
    EXPECT_GT(qGreen(cheek), 180);
    EXPECT_LT(qBlue(cheek), 100) << "yellow";

    // The mouth's middle lies below its corners in a smile, above in a frown.
    const int middle = mouthRow(face, 6);
    const int corner = mouthRow(face, 4);
    ASSERT_NE(middle, -1);
    ASSERT_NE(corner, -1);
    if (GetParam().smiles)
        EXPECT_GT(middle, corner);
    else
        EXPECT_LT(middle, corner);
}

INSTANTIATE_TEST_SUITE_P(Resources, MenuMark,
    testing::Values(FaceCase { ":/bitmaps/2675.xpm", true }, FaceCase { ":/bitmaps/2676.xpm", false }),
    [](const testing::TestParamInfo<FaceCase>& info) { return info.param.smiles ? "Smiling" : "Frowning"; });

TEST(HelpCursor, IsATwoColourArrowWithItsTipAtTheOrigin)
{
    const QImage cursor = load(":/cursors/24000.xpm");
    ASSERT_EQ(cursor.size(), QSize(32, 32));
    EXPECT_TRUE(isBlack(cursor.pixel(0, 0))) << "hot spot (0, 0) is the arrow's tip";
    bool sawWhite = false;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = cursor.pixel(x, y);
            const bool white = p == qRgb(255, 255, 255);
            sawWhite = sawWhite || white;
            EXPECT_TRUE(qAlpha(p) == 0 || white || p == qRgb(0, 0, 0)) << x << "," << y;
        }
    }
    EXPECT_TRUE(sawWhite);
}

// The darkest row of column x within rows from…to of a face: its mouth there.
int darkestRow(const QImage& face, int x, int from, int to)
{
    int row = -1;
    int darkest = 256;
    for (int y = from; y <= to; ++y) {
        const int light = qGray(face.pixel(x, y));
        if (qAlpha(face.pixel(x, y)) == 255 && light < darkest) {
            darkest = light;
            row = y;
        }
    }
    return row;
}

TEST(ButtonFaces, AreOpaqueFacesOnATransparentSquareWithTheirMouths)
{
    struct Face {
        const char* path;
        bool smiles;
    };
    for (const Face& f : { Face { ":/icons/7779.svg", true }, Face { ":/icons/7780.svg", false } }) {
        SCOPED_TRACE(f.path);
        const QImage face = load(f.path);
        ASSERT_EQ(face.size(), QSize(32, 32));
        for (const QPoint corner : { QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31) })
            EXPECT_EQ(qAlpha(face.pixel(corner)), 0) << "the button's face shows at the corners";
        EXPECT_EQ(qAlpha(face.pixel(16, 16)), 255);
        // The mouth, below the eyes: in the middle lower than near its ends
        // for the smile, level for the straight face.
        const int middle = darkestRow(face, 16, 18, 27);
        const int end = darkestRow(face, 10, 18, 27);
        ASSERT_NE(middle, -1);
        ASSERT_NE(end, -1);
        if (f.smiles)
            EXPECT_GT(middle, end + 1);
        else
            EXPECT_EQ(middle, end);
    }
}

TEST(WrongAnswerFigure, StandsOnWhiteForTheAndCopy)
{
    const QImage figure = load(":/bitmaps/997.svg");
    ASSERT_EQ(figure.size(), QSize(64, 64));
    // The rim is white, so the AND-copy leaves the dialog's face there.
    for (int i = 0; i < 64; ++i) {
        for (const QPoint p : { QPoint(i, 0), QPoint(i, 63), QPoint(0, i), QPoint(63, i) })
            ASSERT_EQ(figure.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
    }
    QList<QRgb> colours;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (!colours.contains(figure.pixel(x, y)))
                colours.append(figure.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 6) << "a coloured figure, not a silhouette";
}

TEST(ProgramIcons, RenderAsOpaqueDrawingsAtIconSize)
{
    for (const char* path : { ":/icons/1001.svg", ":/icons/7778.svg" }) {
        const QIcon icon { QString::fromLatin1(path) };
        const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32)) << path;
        // The middle of each icon is drawn, not left transparent.
        EXPECT_EQ(qAlpha(image.pixel(16, 20)), 255) << path;
    }
}

} // namespace
