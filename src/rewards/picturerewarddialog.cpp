// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturerewarddialog.h"

#include "platform/applicationname.h"
#include "platform/displaycolours.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "resources/dialogtemplates.h"
#include "ui/pictureview.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

PictureRewardDialog::PictureRewardDialog(const QString& fileName, QWidget* parent, int resourceId)
    : TemplateDialog(parent, dialogTemplateById(resourceId))
    , pictureFile(fileName)
    , backgroundColour(palette().color(QPalette::Base))
    , rasterOpInverted(displayInvertsPictures())
{
}

bool PictureRewardDialog::prepare()
{
    if (!prepared) {
        prepared = true;
        picture = PictureView::readPicture(this, pictureFile, windowCaption());
        pictureLoaded = !picture.isNull();
        pictureSize = picture.size();
    }
    return pictureLoaded;
}

int PictureRewardDialog::exec()
{
    if (!prepare())
        return 0;
    return TemplateDialog::exec();
}

void PictureRewardDialog::setUpOnFirstShow()
{
    // Placed by its own rule, not centred by its frame like other dialogs.
    const QString aspect = IniFile::readText(QStringLiteral("boot.description"), QStringLiteral("aspect"),
        QString(), 100, QStringLiteral("system.ini"));
    if (!prepare()) {
        // Shown without a picture (only when run without Execute): close
        // as soon as the dialog's loop runs.
        QTimer::singleShot(0, this, [this] { done(0); });
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    QSize outer = size() + frame;
    if (aspect == QStringLiteral("100,120,120"))
        outer = pictureSize;
    const QSize screen = screenSize();
    setFixedSize(outer - frame);
    move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
    fitScrollRange();
}

void PictureRewardDialog::fitScrollRange()
{
    range = QSize(std::max(0, pictureSize.width() - width()), std::max(0, pictureSize.height() - height()));
    scrollPosition = QPoint(0, 0);
    dialogCanvas().invalidate();
}

void PictureRewardDialog::resizeEvent(QResizeEvent* event)
{
    TemplateDialog::resizeEvent(event);
    if (!isMinimized())
        fitScrollRange();
}

void PictureRewardDialog::paintCanvas(QPainter& dc)
{
    if (!pictureLoaded)
        return;
    PictureView::paintPicture(
        dc, picture, rasterOpInverted, backgroundColour, rect().translated(scrollPosition));
}
