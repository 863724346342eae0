// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureview.h"

#include "platform/bitmapfile.h"
#include "platform/displaycolours.h"
#include "platform/errors.h"
#include "platform/messagebox.h"

#include <QPainter>

// Reads a bitmap file when the widget is first shown and paints from the image kept in memory, so
// a repaint never reads the file. The first show event leads through setUpOnFirstShow() to
// loadPicture(); only a picture that is not null reaches replacePicture(), which stores it and
// asks for a repaint. The background colour and the inversion are settled here, once, and passed
// to the static paintPicture().
PictureView::PictureView(const QString& fileName, const QString& appName, QWidget* parent)
    : QWidget(parent)
    , pictureFileName(fileName)
    , messageCaption(appName)
    , background(palette().color(QPalette::Base))
    , rasterOpInverted(displayInvertsPictures())
{
    // Painting covers every pixel, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setPictureFile(const QString& fileName)
{
    pictureFileName = fileName;
}

QImage PictureView::readPicture(QWidget* parent, const QString& fileName, const QString& caption)
{
    try {
        QImage picture = readBitmapFile(fileName);
        // A null image and a BitmapError end at the same message below; other exceptions go on to
        // the caller.
        if (!picture.isNull())
            return picture;
    } catch (const BitmapError&) {
    }
    showMessageBox(parent, QStringLiteral("Kann Bitmap-Datei nicht öffnen"), caption);
    return QImage();
}

bool PictureView::loadPicture()
{
    const QImage picture = readPicture(this, pictureFileName, messageCaption);
    if (picture.isNull())
        return false;
    replacePicture(picture);
    return true;
}

void PictureView::replacePicture(const QImage& picture)
{
    shownPicture = picture;
    shownPictureSize = picture.size();
    update();
}

void PictureView::setUpOnFirstShow()
{
    // Set before loading, so a show event that arrives during the load does not start a second
    // one.
    setUp = true;
    loadPicture();
}

void PictureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!setUp)
        setUpOnFirstShow();
}

void PictureView::paintPicture(
    QPainter& painter, const QImage& picture, bool inverted, const QColor& background, const QRect& client)
{
    if (picture.isNull()) {
        painter.fillRect(client, background);
        return;
    }
    if (inverted) {
        // In an image with a colour table invertPixels() would flip the indexes, not the colours,
        // so the copy is converted first.
        QImage negative = picture.convertToFormat(QImage::Format_RGB32);
        negative.invertPixels();
        painter.drawImage(client.topLeft(), negative);
    } else {
        // A two-colour picture is drawn in the two colours of its own table.
        painter.drawImage(client.topLeft(), picture);
    }
    // The first column outside the picture: 80 for a picture 80 wide at 0. In a client 100 wide,
    // right() is 99 and the band covers 80 to 99.
    const int right = client.left() + picture.width();
    const int bottom = client.top() + picture.height();
    if (right <= client.right())
        painter.fillRect(QRect(QPoint(right, client.top()), client.bottomRight()), background);
    if (bottom <= client.bottom())
        painter.fillRect(QRect(QPoint(client.left(), bottom), client.bottomRight()), background);
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPicture(painter, shownPicture, rasterOpInverted, background, rect());
}
