// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

Canvas::Canvas(QWidget& owner, PaintRoutine fullPaint)
    : owner(owner)
    , fullPaint(std::move(fullPaint))
{
}

void Canvas::Draw(const std::function<void(QPainter&)>& draw)
{
    Ensure();
    if (image.isNull())
        return;
    {
        QPainter painter(&image);
        draw(painter);
    }
    owner.update();
}

void Canvas::Invalidate()
{
    valid = false;
    owner.update();
}

void Canvas::PaintEvent(QPaintEvent* event)
{
    Ensure();
    if (image.isNull())
        return;
    QPainter painter(&owner);
    painter.drawImage(event->rect(), image, event->rect());
}

const QImage& Canvas::Image()
{
    Ensure();
    return image;
}

void Canvas::Ensure()
{
    if (valid && image.size() == owner.size())
        return;
    if (owner.size().isEmpty()) {
        image = QImage();
        valid = false;
        return;
    }
    if (image.size() != owner.size())
        image = QImage(owner.size(), QImage::Format_RGB32);
    image.fill(owner.palette().color(owner.backgroundRole()));
    valid = true;
    if (fullPaint) {
        QPainter painter(&image);
        fullPaint(painter);
    }
}
