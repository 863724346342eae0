// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <QEvent>
#include <QExposeEvent>
#include <QHideEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

namespace {
// Every canvas alive, so a closing window can tell the ones it covered.
std::vector<Canvas*>& LiveCanvases()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}
}

// Sees the owner's show, move and hide, and the expose events that the
// window system sends to its native window.
class Canvas::WindowWatch : public QObject {
public:
    explicit WindowWatch(Canvas& canvas)
        : canvas(canvas)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &canvas.owner) {
            switch (event->type()) {
            case QEvent::Show:
                canvas.Shown();
                break;
            case QEvent::Move:
                canvas.Moved();
                break;
            case QEvent::Hide:
                if (!event->spontaneous())
                    canvas.Hidden();
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::Expose && watched == canvas.owner.windowHandle()) {
            if (canvas.owner.windowHandle()->isExposed()
                && !std::exchange(canvas.firstExposurePending, false)) {
                QT_WARNING_PUSH
                QT_WARNING_DISABLE_DEPRECATED
                canvas.Exposed(static_cast<QExposeEvent*>(event)->region());
                QT_WARNING_POP
            }
        }
        return false;
    }

private:
    Canvas& canvas;
};

Canvas::Canvas(QWidget& owner, PaintRoutine fullPaint)
    : owner(owner)
    , fullPaint(std::move(fullPaint))
    , watch(std::make_unique<WindowWatch>(*this))
{
    owner.installEventFilter(watch.get());
    LiveCanvases().push_back(this);
}

Canvas::~Canvas()
{
    std::erase(LiveCanvases(), this);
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

void Canvas::Exposed(const QRegion& region)
{
    // Saved bits serve the first exposure after the dialog closed, no later one.
    const QRegion saved = std::exchange(savedUnderDialog, QRegion());
    if (region.isEmpty() || region.subtracted(saved).isEmpty())
        return;
    Invalidate();
}

void Canvas::KeepUnder(const QRegion& region)
{
    savedUnderDialog += region;
}

void Canvas::Shown()
{
    // Whatever was drawn while the window was hidden never reached the
    // screen: showing it paints everything.
    Invalidate();
    firstExposurePending = true;
    if (QWindow* window = owner.windowHandle())
        window->installEventFilter(watch.get());
}

void Canvas::Moved()
{
    // A move shows the window anew at its new place.
    if (owner.isVisible() && !firstExposurePending)
        Invalidate();
}

void Canvas::Hidden()
{
    // The windows this one covered get back what lay under it.
    if (!owner.isWindow())
        return;
    const QRect covered = owner.frameGeometry();
    for (Canvas* other : LiveCanvases()) {
        if (other == this || !other->owner.isVisible())
            continue;
        const QRect under
            = covered.translated(-other->owner.mapToGlobal(QPoint(0, 0))).intersected(other->owner.rect());
        if (!under.isEmpty())
            other->KeepUnder(under);
    }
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
