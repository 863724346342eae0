// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/displaycolours.h"
#include "platform/messagebox.h"
#include "ui/pictureview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {
// A picture whose four quadrants have different colours, so a test can see
// where its corners land.
QImage quadrantPicture(int width, int height)
{
    // The image starts uninitialised, so the four fills must cover each pixel between them.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    // The right and lower parts take what the halving leaves over: a width of 5 splits into 2 and
    // 3, leaving no unpainted column.
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

// Each test gets its own temporary directory and an empty list of recorded message boxes. Message
// boxes are answered with Ok at once, so a failing load can be checked without a user.
class PictureViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, which could not write its pictures without the
        // directory.
        ASSERT_TRUE(dir.isValid());
        setMessageBoxHandlerForTesting([this](const MessageRequest& request) {
            boxes.push_back(request);
            return MessageAnswer::Ok;
        });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it must be replaced before the fixture
        // is destroyed.
        setMessageBoxHandlerForTesting({});
        // The colour count outlives a single test; clearing it keeps the two-colour setting from
        // reaching later ones.
        setDisplayColourCountForTesting(std::nullopt);
    }
    QString writePicture(const QString& name, int width, int height)
    {
        const QString path = dir.filePath(name);
        // EXPECT is used because ASSERT returns without a value, which a function returning
        // QString does not allow.
        EXPECT_TRUE(quadrantPicture(width, height).save(path, "BMP"));
        return path;
    }
    // The mask drops the alpha byte, so results compare equal to the plain RGB constants below.
    QRgb pixel(PictureView& window, int x, int y) { return window.grab().toImage().pixel(x, y) & 0xFFFFFF; }

    QTemporaryDir dir;
    std::vector<MessageRequest> boxes;
};

constexpr QRgb Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Yellow = 0xFFFF00;

TEST_F(PictureViewTest, PictureAtTopLeftAndBandsInWindowColour)
{
    PictureView window(writePicture(QStringLiteral("p.bmp"), 300, 200));
    window.resize(620, 400);
    window.show();
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(window.pictureSize(), QSize(300, 200));
    const QRgb background = window.backgroundColour().rgb() & 0xFFFFFF;
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // The picture covers x 0 to 299 and y 0 to 199, so x = 300 and y = 200 are the first positions
    // outside it.
    const Probe probes[] = {
        { 0, 0, Red }, { 299, 0, Green }, { 0, 199, Blue }, { 299, 199, Yellow }, // the picture
        { 300, 0, background }, { 619, 399, background }, { 619, 0, background }, // right band
        { 0, 200, background }, { 299, 399, background }, // band below
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(window, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(PictureViewTest, SmallerWindowShowsTheTopLeftPartUnscaled)
{
    PictureView window(writePicture(QStringLiteral("p.bmp"), 300, 200));
    window.resize(160, 110);
    window.show();
    // The colours change at x = 150 and y = 100, half the picture's size. Scaled down to 160 x
    // 110, they would change near 80 and 55, and this pixel would be yellow.
    EXPECT_EQ(pixel(window, 149, 99), Red);
    EXPECT_EQ(pixel(window, 150, 99), Green);
    EXPECT_EQ(pixel(window, 150, 100), Yellow);
    EXPECT_EQ(pixel(window, 159, 109), Yellow);
}

TEST_F(PictureViewTest, UnreadableFileIsReportedAndKeepsTheOldPicture)
{
    const QString good = writePicture(QStringLiteral("p.bmp"), 40, 30);
    QFile notBitmap(dir.filePath(QStringLiteral("text.bmp")));
    ASSERT_TRUE(notBitmap.open(QIODevice::WriteOnly));
    notBitmap.write("XX this is no picture");
    // Closing flushes the text to disk, so the load below meets a file with wrong content rather
    // than an empty one.
    notBitmap.close();

    PictureView window(good, QStringLiteral("Zumo-Test"));
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(boxes.empty());

    // The three cases are an absent file, a file that is not a bitmap and an empty name.
    for (const QString& bad :
        { dir.filePath(QStringLiteral("missing.bmp")), notBitmap.fileName(), QString() }) {
        // Without this, boxes from earlier rounds would break the count of one per failed load.
        boxes.clear();
        window.setPictureFile(bad);
        EXPECT_FALSE(window.loadPicture()) << bad.toStdString();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Bitmap-Datei nicht öffnen"));
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Zumo-Test"));
        EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
        // The new name stays set although the load failed, while the size and pixel below still
        // belong to the old picture.
        EXPECT_EQ(window.pictureFile(), bad);
        EXPECT_EQ(window.pictureSize(), QSize(40, 30));
        EXPECT_EQ(pixel(window, 0, 0), Red);
    }
}

TEST_F(PictureViewTest, MissingFileAtFirstShowLeavesTheWindowColour)
{
    PictureView window(dir.filePath(QStringLiteral("missing.bmp")));
    window.resize(50, 50);
    EXPECT_TRUE(boxes.empty()) << "nothing is read before the window is shown";
    window.show();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Zumo für Windows V1.75"));
    EXPECT_TRUE(window.picture().isNull());
    EXPECT_EQ(pixel(window, 25, 25), window.backgroundColour().rgb() & 0xFFFFFF);
    // The first load failed, yet showing the window again must not retry it, so the count stays at
    // one.
    window.hide();
    window.show();
    EXPECT_EQ(boxes.size(), 1u) << "the file is read once, when the window is first shown";
}

TEST_F(PictureViewTest, TwoColourDisplayDrawsThePictureInverted)
{
    // This is set before the window exists, so the whole life of the window sees two colours.
    setDisplayColourCountForTesting(2);
    PictureView window(writePicture(QStringLiteral("p.bmp"), 40, 30));
    window.resize(50, 50);
    window.show();
    // Inversion flips each colour bit: 0xFF0000 becomes 0x00FFFF, and 0xFFFF00 becomes 0x0000FF.
    EXPECT_EQ(pixel(window, 0, 0), 0x00FFFFu); // red inverted
    EXPECT_EQ(pixel(window, 39, 29), 0x0000FFu); // yellow inverted
}

TEST_F(PictureViewTest, LongPathsAreReadWhole)
{
    // Paths of this system are far longer than the old 79-character names.
    const QString deep = QString(90, QLatin1Char('d'));
    // Saving an image does not create directories, so this must come before writePicture.
    ASSERT_TRUE(QDir(dir.path()).mkpath(deep));
    PictureView window(writePicture(deep + QStringLiteral("/p.bmp"), 40, 30));
    window.resize(50, 50);
    window.show();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window.pictureSize(), QSize(40, 30));
}
}
