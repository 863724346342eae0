// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface of one window's client area. A window cannot be
// painted on outside its paint event, yet dialogs draw at the moment
// something happens (a typed digit, a turned card). So they draw into this
// image instead: event handlers draw with Draw(), the window's full painting
// routine refills it after Invalidate() or a resize, and the paint event only
// copies it to the screen. The canvas watches its window: when it is shown or
// moved the full painting runs again, so what was drawn at an event is gone,
// as after any repaint; when another window uncovers part of it (an expose
// from the window system), the full painting runs clipped to that part, and
// the rest keeps what events drew there.
#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>

class QObject;
class QPainter;
class QPaintEvent;
class QWidget;

class Canvas {
public:
    using PaintRoutine = std::function<void(QPainter&)>;

    // fullPaint draws everything the window's painting draws, over the
    // background that the canvas has already filled in the window colour.
    Canvas(QWidget& owner, PaintRoutine fullPaint);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Draws now (after a pending full painting) and asks for the screen to
    // be updated.
    void draw(const std::function<void(QPainter&)>& draw);
    // The full painting runs again before the next drawing or display.
    void invalidate();
    // The window system showed `region` of the client area again: the full
    // painting runs clipped to it, leaving out what lay only under a window
    // of the program's own that has just closed (see keepUnder()).
    void exposed(const QRegion& region);
    // A window of the program's own with a canvas, which covered `region`
    // (client-area coordinates), has closed. Such a window saves what lies
    // under it, so the next exposure of that region alone draws nothing
    // anew: a solution drawn the moment the wrong-answer dialog closed stays
    // on the screen.
    void keepUnder(const QRegion& region);
    // For the owner's paintEvent.
    void paintEvent(QPaintEvent* event);
    // The client area as it will be shown, full painting done.
    const QImage& image();

private:
    class WindowWatch;
    void ensure();
    // The full painting over region alone.
    void repaint(const QRegion& region);
    void shown();
    void moved();
    void hidden();

    QWidget& owner;
    PaintRoutine fullPaint;
    QImage pixels;
    bool valid = false;
    // Uncovered parts the full painting has still to draw again.
    QRegion staleRegion;
    QRegion savedUnderDialog;
    // The exposure that maps the window follows the full painting of the
    // show; only later ones are the window being shown again.
    bool firstExposurePending = false;
    std::unique_ptr<WindowWatch> watch;
};
