// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturerewarddialog.h"

#include "platform/applicationname.h"
#include "platform/displaycolours.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "resources/dialogtemplates.h"
#include "ui/accessibletext.h"
#include "ui/pictureview.h"

#include <QFileInfo>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {
// What the shipped pictures show, for screen readers; a picture of the
// user's own is only called a picture.
QString pictureDescription(const QString& fileName)
{
    static const struct {
        const char* file;
        const char* description;
    } Shipped[] = {
        { "bild1.bmp", "Ein freundlicher Löwe in der Savanne bei Sonnenuntergang" },
        { "bild2.bmp", "Eine Rakete fliegt an einem Planeten mit Ring und am Mond vorbei" },
        { "bild3.bmp", "Unter Wasser: Seegras, Luftblasen, eine Krabbe und ein Seestern" },
        { "bild4.bmp", "Heißluftballons über grünen Hügeln und einem Dorf" },
        { "bild5.bmp", "Ein lachender grüner Dinosaurier zwischen Palmen" },
        { "bild6.bmp", "Eine Burg unter einem Regenbogen" },
    };
    // Only the last part of the path is compared, without regard to case, so "C:/x/BILD6.BMP" gets
    // the castle's description.
    const QString name = QFileInfo(fileName).fileName();
    for (const auto& picture : Shipped) {
        if (name.compare(QLatin1String(picture.file), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(picture.description);
    }
    return QStringLiteral("Ein Bild");
}
}

std::unique_ptr<PictureRewardDialog> PictureRewardDialog::create(
    const QString& fileName, QWidget* parent, int resourceId)
{
    // Built first: the message about a picture that cannot be read stands
    // over the dialog.
    std::unique_ptr<PictureRewardDialog> dialog(new PictureRewardDialog(parent, resourceId));
    dialog->picture = PictureView::readPicture(dialog.get(), fileName, windowCaption());
    // Returning here destroys the dialog along with its unique_ptr, so a caller must test the
    // result before running it.
    if (dialog->picture.isNull())
        return nullptr;
    dialog->setAccessibleName(PictureRewardDialog::SpokenTitle);
    dialog->spokenPicture->setSpokenText(
        PictureRewardDialog::SpokenTitle + QStringLiteral(": ") + pictureDescription(fileName));
    return dialog;
}

// The picture is still null after construction; create() fills it before handing the dialog out,
// and the set-up on first show relies on its size.
PictureRewardDialog::PictureRewardDialog(QWidget* parent, int resourceId)
    : TemplateDialog(parent, dialogTemplateById(resourceId))
    , background(palette().color(QPalette::Base))
    , rasterOpInverted(displayInvertsPictures())
    , spokenPicture(new AccessibleText(this, QStringLiteral("Bild")))
{
    spokenPicture->setObjectName(QStringLiteral("pictureText"));
}

void PictureRewardDialog::setUpOnFirstShow()
{
    // Placed by its own rule, not centred by its frame like other dialogs.
    const QString aspect = IniFile::readText(QStringLiteral("boot.description"), QStringLiteral("aspect"),
        QString(), 100, QStringLiteral("system.ini"));
    // What the window frame adds around the client area. Sizes below are kept as outer sizes, and
    // the frame is taken off again only for setFixedSize(), which expects the client size.
    const QSize frame = frameGeometry().size() - size();
    QSize outer = size() + frame;
    // The picture's size becomes the outer size, frame included. With a picture of 400 x 300 and a
    // frame adding 6 x 6, the client area is 394 x 294 and the scroll range 6 x 6.
    if (aspect == QStringLiteral("100,120,120"))
        outer = picture.size();
    const QSize screen = screenSize();
    setFixedSize(outer - frame);
    // move() places the frame's corner, hence the outer size here. A window larger than the screen
    // gets negative coordinates and overhangs on both sides equally.
    move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
    // Called directly because setFixedSize() brings no resize event when the size stays the same.
    fitScrollRange();
    spokenPicture->setGeometry(rect());
    // The spoken text covers the whole client area, so it goes below its sibling widgets to keep
    // them in front.
    spokenPicture->lower();
    spokenPicture->announce();
}

void PictureRewardDialog::fitScrollRange()
{
    // A picture smaller than the client area gives 0, not a negative range: 640 against a width of
    // 500 gives 140, 300 against 500 gives 0.
    range = QSize(std::max(0, picture.width() - width()), std::max(0, picture.height() - height()));
    scrollPosition = QPoint(0, 0);
    dialogCanvas().invalidate();
}

void PictureRewardDialog::resizeEvent(QResizeEvent* event)
{
    TemplateDialog::resizeEvent(event);
    // A minimised window keeps its range and position, since its size then says nothing about the
    // visible area.
    if (!isMinimized())
        fitScrollRange();
}

void PictureRewardDialog::paintCanvas(QPainter& dc)
{
    // The client rectangle is shifted by the scroll position, which fitScrollRange() sets back to
    // the origin at each change of size.
    PictureView::paintPicture(dc, picture, rasterOpInverted, background, rect().translated(scrollPosition));
}
