// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture reward: one picture of the [Bilder] list in a dialog without a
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
    bool Prepare();
    // Runs the dialog modally; returns 0 at once when the picture did not load.
    int Execute();

    bool IsPictureLoaded() const { return PictureLoaded; }
    QSize GetPictureSize() const { return PictureSize; }
    // How much of the picture does not fit the client area (no scroll bars).
    QSize ScrollRange() const { return Range; }
    QColor GetBackgroundColour() const { return BackgroundColour; }

protected:
    void SetupWindow() override;
    void Paint(QPainter& dc) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitScrollRange();

    QString PictureFile;
    QImage Picture;
    QSize PictureSize;
    QColor BackgroundColour;
    bool RasterOpInverted;
    bool Prepared = false;
    bool PictureLoaded = false;
    QSize Range { 200, 200 };
    QPoint ScrollPosition;
};
