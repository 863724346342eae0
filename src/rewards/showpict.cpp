// SPDX-License-Identifier: GPL-3.0-or-later
#include "showpict.h"

#include "platform/applicationname.h"
#include "platform/displaycolours.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "resources/dialogtemplates.h"
#include "rewards/tbmpviewwindow.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

ShowPict::ShowPict(const QString& fileName, QWidget* parent, int resourceId)
    : TemplateDialog(parent, DialogTemplateById(resourceId))
    , PictureFile(fileName)
    , BackgroundColour(palette().color(QPalette::Base))
    , RasterOpInverted(DisplayInvertsPictures())
{
}

bool ShowPict::Prepare()
{
    if (!Prepared) {
        Prepared = true;
        Picture = TBmpViewWindow::ReadPicture(this, PictureFile, ApplicationName());
        PictureLoaded = !Picture.isNull();
        PictureSize = Picture.size();
    }
    return PictureLoaded;
}

int ShowPict::Execute()
{
    if (!Prepare())
        return 0;
    return TemplateDialog::Execute();
}

void ShowPict::SetupWindow()
{
    // Placed by its own rule, not centred by its frame like other dialogs.
    const QString aspect = Profile::ReadText(QStringLiteral("boot.description"), QStringLiteral("aspect"),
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

void ShowPict::FitScrollRange()
{
    Range = QSize(std::max(0, PictureSize.width() - width()), std::max(0, PictureSize.height() - height()));
    ScrollPosition = QPoint(0, 0);
    DialogCanvas().Invalidate();
}

void ShowPict::resizeEvent(QResizeEvent* event)
{
    TemplateDialog::resizeEvent(event);
    if (!isMinimized())
        FitScrollRange();
}

void ShowPict::Paint(QPainter& dc)
{
    if (!PictureLoaded)
        return;
    TBmpViewWindow::PaintPicture(
        dc, Picture, RasterOpInverted, BackgroundColour, rect().translated(ScrollPosition));
}
