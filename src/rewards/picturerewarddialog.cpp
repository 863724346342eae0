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
    : TemplateDialog(parent, DialogTemplateById(resourceId))
    , PictureFile(fileName)
    , BackgroundColour(palette().color(QPalette::Base))
    , RasterOpInverted(DisplayInvertsPictures())
{
}

bool PictureRewardDialog::Prepare()
{
    if (!Prepared) {
        Prepared = true;
        Picture = PictureView::ReadPicture(this, PictureFile, windowCaption());
        PictureLoaded = !Picture.isNull();
        PictureSize = Picture.size();
    }
    return PictureLoaded;
}

int PictureRewardDialog::Execute()
{
    if (!Prepare())
        return 0;
    return TemplateDialog::Execute();
}

void PictureRewardDialog::SetupWindow()
{
    // Placed by its own rule, not centred by its frame like other dialogs.
    const QString aspect = IniFile::ReadText(QStringLiteral("boot.description"), QStringLiteral("aspect"),
        QString(), 100, QStringLiteral("system.ini"));
    if (!Prepare()) {
        // Shown without a picture (only when run without Execute): close
        // as soon as the dialog's loop runs.
        QTimer::singleShot(0, this, [this] { done(0); });
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    QSize outer = size() + frame;
    if (aspect == QStringLiteral("100,120,120"))
        outer = PictureSize;
    const QSize screen = ScreenSize();
    setFixedSize(outer - frame);
    move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
    FitScrollRange();
}

void PictureRewardDialog::FitScrollRange()
{
    Range = QSize(std::max(0, PictureSize.width() - width()), std::max(0, PictureSize.height() - height()));
    ScrollPosition = QPoint(0, 0);
    DialogCanvas().Invalidate();
}

void PictureRewardDialog::resizeEvent(QResizeEvent* event)
{
    TemplateDialog::resizeEvent(event);
    if (!isMinimized())
        FitScrollRange();
}

void PictureRewardDialog::Paint(QPainter& dc)
{
    if (!PictureLoaded)
        return;
    PictureView::PaintPicture(
        dc, Picture, RasterOpInverted, BackgroundColour, rect().translated(ScrollPosition));
}
