// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an icon button shows the icon of the given resource at its icon
// place, on its grey face.
#include "platform/resourceimages.h"
#include "ui/iconbutton.h"

#include <QPainter>

inline bool showsIcon(IconButton& button, int iconId)
{
    QImage expected(32, 32, QImage::Format_RGB32);
    expected.fill(QColor(IconButton::FaceColour));
    QPainter(&expected).drawImage(0, 0, resourceIcon(iconId));
    const QImage shown = button.grab()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32)
                             .copy(QRect(button.iconPos(), QSize(32, 32)));
    return shown == expected;
}
