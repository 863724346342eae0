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
#include <algorithm>

std::unique_ptr<PictureRewardDialog> PictureRewardDialog::create(
    const QString& fileName, QWidget* parent, int resourceId)
{
    // Built first: the message about a picture that cannot be read stands
    // over the dialog.
    std::unique_ptr<PictureRewardDialog> dialog(new PictureRewardDialog(parent, resourceId));
    dialog->picture = PictureView::readPicture(dialog.get(), fileName, windowCaption());
    if (dialog->picture.isNull())
        return nullptr;
    return dialog;
}

PictureRewardDialog::PictureRewardDialog(QWidget* parent, int resourceId)
    : TemplateDialog(parent, dialogTemplateById(resourceId))
    , background(palette().color(QPalette::Base))
    , rasterOpInverted(displayInvertsPictures())
{
}

void PictureRewardDialog::setUpOnFirstShow()
{
    // Placed by its own rule, not centred by its frame like other dialogs.
    const QString aspect = IniFile::readText(QStringLiteral("boot.description"), QStringLiteral("aspect"),
        QString(), 100, QStringLiteral("system.ini"));
    const QSize frame = frameGeometry().size() - size();
    QSize outer = size() + frame;
    if (aspect == QStringLiteral("100,120,120"))
        outer = picture.size();
    const QSize screen = screenSize();
    setFixedSize(outer - frame);
    move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
    fitScrollRange();
}

void PictureRewardDialog::fitScrollRange()
{
    range = QSize(std::max(0, picture.width() - width()), std::max(0, picture.height() - height()));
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
    PictureView::paintPicture(dc, picture, rasterOpInverted, background, rect().translated(scrollPosition));
}
