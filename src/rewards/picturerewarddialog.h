// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture reward: one picture of the settings' list in a dialog without a
// title bar, centred on the screen. On a screen of the standard aspect the
// window takes the picture's size; otherwise it keeps its template size and
// the picture is cut off at the right and bottom. A picture that cannot be
// read is reported, and then there is no dialog to run.
#include "platform/templatedialog.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>

class AccessibleText;

class PictureRewardDialog : public TemplateDialog {
    Q_OBJECT
public:
    // What screen readers call the dialog, which has no title bar.
    static inline const QString SpokenTitle = QStringLiteral("Ein Bild für dich");

    // The dialog with the picture read from `fileName`; nothing when it
    // cannot be read, after the message (over the dialog, with the program's
    // caption) has been shown.
    static std::unique_ptr<PictureRewardDialog> create(
        const QString& fileName, QWidget* parent, int resourceId = 3031);

    QSize pictureSize() const { return picture.size(); }
    // How much of the picture does not fit the client area (no scroll bars).
    QSize scrollRange() const { return range; }
    QColor backgroundColour() const { return background; }

protected:
    void setUpOnFirstShow() override;
    void paintCanvas(QPainter& dc) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureRewardDialog(QWidget* parent, int resourceId);

    void fitScrollRange();

    QImage picture;
    QColor background;
    bool rasterOpInverted;
    AccessibleText* spokenPicture;
    QSize range { 200, 200 };
    QPoint scrollPosition;
};
