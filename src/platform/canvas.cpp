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
std::vector<Canvas*>& liveCanvases()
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
                canvas.shown();
                break;
            case QEvent::Move:
                canvas.moved();
                break;
            case QEvent::Hide:
                if (!event->spontaneous())
                    canvas.hidden();
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::Expose && watched == canvas.owner.windowHandle()) {
            if (canvas.owner.windowHandle()->isExposed()
                && !std::exchange(canvas.firstExposurePending, false)) {
                QT_WARNING_PUSH
                QT_WARNING_DISABLE_DEPRECATED
                canvas.exposed(static_cast<QExposeEvent*>(event)->region());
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
    liveCanvases().push_back(this);
}

Canvas::~Canvas()
{
    std::erase(liveCanvases(), this);
}

void Canvas::draw(const std::function<void(QPainter&)>& draw)
{
    ensure();
    if (pixels.isNull())
        return;
    {
        QPainter painter(&pixels);
        draw(painter);
    }
    owner.update();
}

void Canvas::invalidate()
{
    valid = false;
    owner.update();
}

void Canvas::exposed(const QRegion& region)
{
    // Saved bits serve the first exposure after the dialog closed, no later one.
    const QRegion saved = std::exchange(savedUnderDialog, QRegion());
    const QRegion uncovered = region.subtracted(saved).intersected(owner.rect());
    if (uncovered.isEmpty())
        return;
    // Only what was uncovered is painted again; the rest keeps what events drew.
    staleRegion += uncovered;
    owner.update(uncovered);
}

void Canvas::keepUnder(const QRegion& region)
{
    savedUnderDialog += region;
}

void Canvas::shown()
{
    // Whatever was drawn while the window was hidden never reached the
    // screen: showing it paints everything.
    invalidate();
    firstExposurePending = true;
    if (QWindow* window = owner.windowHandle())
        window->installEventFilter(watch.get());
}

void Canvas::moved()
{
    // A move shows the window anew at its new place.
    if (owner.isVisible() && !firstExposurePending)
        invalidate();
}

void Canvas::hidden()
{
    // The windows this one covered get back what lay under it.
    if (!owner.isWindow())
        return;
    const QRect covered = owner.frameGeometry();
    for (Canvas* other : liveCanvases()) {
        if (other == this || !other->owner.isVisible())
            continue;
        const QRect under
            = covered.translated(-other->owner.mapToGlobal(QPoint(0, 0))).intersected(other->owner.rect());
        if (!under.isEmpty())
            other->keepUnder(under);
    }
}

void Canvas::paintEvent(QPaintEvent* event)
{
    ensure();
    if (pixels.isNull())
        return;
    QPainter painter(&owner);
    painter.drawImage(event->rect(), pixels, event->rect());
}

const QImage& Canvas::image()
{
    ensure();
    return pixels;
}

void Canvas::ensure()
{
    if (valid && pixels.size() == owner.size()) {
        if (!staleRegion.isEmpty())
            repaint(std::exchange(staleRegion, QRegion()));
        return;
    }
    staleRegion = QRegion();
    if (owner.size().isEmpty()) {
        pixels = QImage();
        valid = false;
        return;
    }
    if (pixels.size() != owner.size())
        pixels = QImage(owner.size(), QImage::Format_RGB32);
    pixels.fill(owner.palette().color(owner.backgroundRole()));
    valid = true;
    if (fullPaint) {
        QPainter painter(&pixels);
        fullPaint(painter);
    }
}

void Canvas::repaint(const QRegion& region)
{
    QPainter painter(&pixels);
    painter.setClipRegion(region);
    painter.fillRect(region.boundingRect(), owner.palette().color(owner.backgroundRole()));
    if (fullPaint)
        fullPaint(painter);
}
