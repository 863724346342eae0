// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window that shows a bitmap file at its natural size from the top-left
// corner, the rest of its area in the window colour. The file is read when
// the window is first shown (or on loadPicture()); a file that cannot be read
// is reported and leaves the picture shown so far in place.
#include "platform/applicationname.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(
        const QString& fileName, const QString& appName = windowCaption(), QWidget* parent = nullptr);

    // Replaces the file name; the file is not read until loadPicture().
    void setPictureFile(const QString& fileName);
    // Reads the file and shows it. On failure shows "Kann Bitmap-Datei nicht
    // öffnen" with the application's name as caption, keeps the old picture
    // and returns false.
    bool loadPicture();
    // The first load, done when the window is shown the first time.
    void setUpOnFirstShow();

    const QString& pictureFile() const { return pictureFileName; }
    const QImage& picture() const { return shownPicture; }
    QSize pictureSize() const { return shownPictureSize; }
    QColor backgroundColour() const { return background; }

    // Reads a picture for a window: the picture, or a null image after the
    // message has been shown with the given caption over the given parent.
    static QImage readPicture(QWidget* parent, const QString& fileName, const QString& caption);
    // The picture at its natural size at the top-left of `client`, the band to
    // its right and the band below it filled in `background`. `inverted`
    // draws the picture as the display's inverting copy does.
    static void paintPicture(QPainter& painter, const QImage& picture, bool inverted,
        const QColor& background, const QRect& client);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void replacePicture(const QImage& picture);

    QString pictureFileName;
    QString messageCaption;
    QImage shownPicture;
    QSize shownPictureSize;
    QColor background;
    bool rasterOpInverted;
    bool setUp = false;
};
