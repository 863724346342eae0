// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/applicationname.h"
#include "platform/dialogtemplate.h"
#include "rewardfixture.h"
#include "rewards/picturerewarddialog.h"

namespace {
class PictureRewardDialogTest : public RewardFixture {
protected:
    QString picture(const QString& name, int width, int height)
    {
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
    PictureRewardDialog dialog(picture(QStringLiteral("p.bmp"), 400, 300), nullptr);
    ASSERT_TRUE(dialog.prepare());
    dialog.show();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dialog.frameGeometry(), QRect(312, 234, 400, 300));
    // The frame takes its share, so the picture overhangs the client area.
    EXPECT_EQ(dialog.scrollRange(), QSize(400, 300) - dialog.size());
}

TEST_F(PictureRewardDialogTest, OtherAspectsKeepTheTemplateSizeCentred)
{
    for (const QString& aspect : { QString(), QStringLiteral("100,100,100"), QStringLiteral("100,120") }) {
        if (!aspect.isNull())
            setAspect(aspect);
        PictureRewardDialog dialog(picture(QStringLiteral("p.bmp"), 400, 300), nullptr);
        dialog.show();
        const QSize size = dialog.frameGeometry().size();
        EXPECT_EQ(dialog.size(), templateSize()) << aspect.toStdString();
        EXPECT_EQ(
            dialog.frameGeometry().topLeft(), QPoint((1024 - size.width()) / 2, (768 - size.height()) / 2));
    }
}

TEST_F(PictureRewardDialogTest, LargePictureIsCutOffAndSmallOneFramedInWindowColour)
{
    {
        PictureRewardDialog dialog(picture(QStringLiteral("big.bmp"), 900, 700), nullptr);
        dialog.show();
        const QSize client = dialog.size();
        EXPECT_EQ(dialog.scrollRange(), QSize(900 - client.width(), 700 - client.height()));
        const QImage image = dialog.dialogCanvas().image();
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(image.pixel(25, 0) & 0xFFFFFF, 0x0000FFu);
        EXPECT_EQ(image.pixel(client.width() - 1, client.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
    }
    {
        PictureRewardDialog dialog(picture(QStringLiteral("small.bmp"), 100, 80), nullptr);
        dialog.show();
        EXPECT_EQ(dialog.scrollRange(), QSize(0, 0));
        const QImage image = dialog.dialogCanvas().image();
        const QRgb window = dialog.getBackgroundColour().rgb();
        EXPECT_EQ(image.pixel(15, 79) & 0xFFFFFF, 0x00FF00u);
        EXPECT_EQ(image.pixel(100, 0), window);
        EXPECT_EQ(image.pixel(15, 80), window);
    }
}

TEST_F(PictureRewardDialogTest, UnreadablePictureIsReportedAndTheDialogNotRun)
{
    ASSERT_TRUE(QFile(QStringLiteral("broken.bmp")).open(QIODevice::WriteOnly));
    for (const QString& name : { QString(), QStringLiteral("missing.bmp"), QStringLiteral("broken.bmp") }) {
        boxes.clear();
        PictureRewardDialog dialog(name, nullptr);
        EXPECT_EQ(dialog.exec(), 0) << name.toStdString();
        EXPECT_FALSE(dialog.isPictureLoaded());
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Bitmap-Datei nicht öffnen"));
        EXPECT_EQ(boxes[0].caption, windowCaption());
    }
}
}
