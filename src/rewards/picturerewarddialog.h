// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture reward: one picture of the settings' list in a dialog without a
// title bar, centred on the screen. On a screen of the standard aspect the
// window takes the picture's size; otherwise it keeps its template size and
// the picture is cut off at the right and bottom. A picture that cannot be
// read is reported and the dialog closes by itself.
#include "platform/templatedialog.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class PictureRewardDialog : public TemplateDialog {
    Q_OBJECT
public:
    PictureRewardDialog(const QString& fileName, QWidget* parent, int resourceId = 3031);

    // Reads the picture (once), with the message when it cannot be read.
    // False when there is nothing to show: the dialog is then not run.
    bool prepare();
    // Runs the dialog modally; returns 0 at once when the picture did not load.
    int exec() override;

    bool isPictureLoaded() const { return pictureLoaded; }
    QSize getPictureSize() const { return pictureSize; }
    // How much of the picture does not fit the client area (no scroll bars).
    QSize scrollRange() const { return range; }
    QColor getBackgroundColour() const { return backgroundColour; }

protected:
    void setUpOnFirstShow() override;
    void paintCanvas(QPainter& dc) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitScrollRange();

    QString pictureFile;
    QImage picture;
    QSize pictureSize;
    QColor backgroundColour;
    bool rasterOpInverted;
    bool prepared = false;
    bool pictureLoaded = false;
    QSize range { 200, 200 };
    QPoint scrollPosition;
};
