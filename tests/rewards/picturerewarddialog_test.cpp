// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/applicationname.h"
#include "platform/dialogtemplate.h"
#include "rewardfixture.h"
#include "rewards/picturerewarddialog.h"

namespace {
// Saves striped bitmaps, opens them through PictureRewardDialog::create() and checks the resulting
// window geometry, scroll range, painted pixels and message boxes. The aspect entry in system.ini,
// where a test writes one, is in place before create() runs and decides whether the window takes
// the picture's size or the template's. Expected positions assume a screen of 1024 by 768. Message
// boxes are read from boxes, which a test clears itself when it expects a fresh count.
class PictureRewardDialogTest : public RewardFixture {
protected:
    QString picture(const QString& name, int width, int height)
    {
        // EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value; a
        // failed save is reported here and the test runs on.
        EXPECT_TRUE(stripes(width, height, { 0xFF0000, 0x00FF00, 0x0000FF }).save(name, "BMP"));
        return name;
    }
    void setAspect(const QString& value)
    {
        writeIni(QStringLiteral("system.ini"), QStringLiteral("boot.description"), QStringLiteral("aspect"),
            value);
    }
    // The template's client size in pixels.
    static QSize templateSize() { return QSize(dialogUnitsToPixelsX(354), dialogUnitsToPixelsY(239)); }
};

TEST_F(PictureRewardDialogTest, StandardAspectSizesTheWindowToThePicture)
{
    setAspect(QStringLiteral("100,120,120"));
    const std::unique_ptr<PictureRewardDialog> created
        = PictureRewardDialog::create(picture(QStringLiteral("p.bmp"), 400, 300), nullptr);
    ASSERT_TRUE(created);
    PictureRewardDialog& dialog = *created;
    dialog.show();
    EXPECT_TRUE(boxes.empty());
    // The frame, not the client area, gets the picture's size and is centred: (1024 - 400) / 2 =
    // 312 and (768 - 300) / 2 = 234.
    EXPECT_EQ(dialog.frameGeometry(), QRect(312, 234, 400, 300));
    // The frame takes its share, so the picture overhangs the client area.
    EXPECT_EQ(dialog.scrollRange(), QSize(400, 300) - dialog.size());
}

TEST_F(PictureRewardDialogTest, OtherAspectsKeepTheTemplateSizeCentred)
{
    for (const QString& aspect : { QString(), QStringLiteral("100,100,100"), QStringLiteral("100,120") }) {
        // The null string means that no entry is written. It has to come first, because the later
        // passes leave their value in system.ini.
        if (!aspect.isNull())
            setAspect(aspect);
        const std::unique_ptr<PictureRewardDialog> created
            = PictureRewardDialog::create(picture(QStringLiteral("p.bmp"), 400, 300), nullptr);
        ASSERT_TRUE(created);
        PictureRewardDialog& dialog = *created;
        dialog.show();
        const QSize size = dialog.frameGeometry().size();
        // Here the client area has the fixed size and the frame comes on top, so the centring
        // below must use the frame's size.
        EXPECT_EQ(dialog.size(), templateSize()) << aspect.toStdString();
        EXPECT_EQ(
            dialog.frameGeometry().topLeft(), QPoint((1024 - size.width()) / 2, (768 - size.height()) / 2));
    }
}

TEST_F(PictureRewardDialogTest, LargePictureIsCutOffAndSmallOneFramedInWindowColour)
{
    {
        const std::unique_ptr<PictureRewardDialog> created
            = PictureRewardDialog::create(picture(QStringLiteral("big.bmp"), 900, 700), nullptr);
        ASSERT_TRUE(created);
        PictureRewardDialog& dialog = *created;
        dialog.show();
        const QSize client = dialog.size();
        EXPECT_EQ(dialog.scrollRange(), QSize(900 - client.width(), 700 - client.height()));
        const QImage image = dialog.dialogCanvas().image();
        // The mask drops the alpha byte, so the colours compare as plain RGB.
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(image.pixel(25, 0) & 0xFFFFFF, 0x0000FFu);
        EXPECT_EQ(image.pixel(client.width() - 1, client.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
    }
    {
        const std::unique_ptr<PictureRewardDialog> created
            = PictureRewardDialog::create(picture(QStringLiteral("small.bmp"), 100, 80), nullptr);
        ASSERT_TRUE(created);
        PictureRewardDialog& dialog = *created;
        dialog.show();
        EXPECT_EQ(dialog.scrollRange(), QSize(0, 0));
        const QImage image = dialog.dialogCanvas().image();
        const QRgb window = dialog.backgroundColour().rgb();
        EXPECT_EQ(image.pixel(15, 79) & 0xFFFFFF, 0x00FF00u);
        // Columns 0 to 99 and rows 0 to 79 belong to the picture, so x = 100 and y = 80 are the
        // first pixels outside it.
        EXPECT_EQ(image.pixel(100, 0), window);
        EXPECT_EQ(image.pixel(15, 80), window);
    }
}

TEST_F(PictureRewardDialogTest, UnreadablePictureIsReportedAndTheDialogNotRun)
{
    // Opening for writing creates the file with no content, so this name exists but holds no
    // bitmap.
    ASSERT_TRUE(QFile(QStringLiteral("broken.bmp")).open(QIODevice::WriteOnly));
    for (const QString& name : { QString(), QStringLiteral("missing.bmp"), QStringLiteral("broken.bmp") }) {
        boxes.clear();
        EXPECT_EQ(PictureRewardDialog::create(name, nullptr), nullptr) << name.toStdString();
        // Stops the test before boxes[0] is read from an empty container.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Bitmap-Datei nicht öffnen"));
        EXPECT_EQ(boxes[0].caption, windowCaption());
    }
}
}
