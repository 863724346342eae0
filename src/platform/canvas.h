// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface of one window's client area. A window cannot be
// painted on outside its paint event, yet dialogs draw at the moment
// something happens (a typed digit, a turned card). So they draw into this
// image instead: event handlers draw with Draw(), the window's full painting
// routine refills it after Invalidate() or a resize, and the paint event only
// copies it to the screen.
#include <QImage>
#include <functional>

class QPainter;
class QPaintEvent;
class QWidget;

class Canvas {
public:
    using PaintRoutine = std::function<void(QPainter&)>;

    // fullPaint draws everything the window's painting draws, over the
    // background that the canvas has already filled in the window colour.
    Canvas(QWidget& owner, PaintRoutine fullPaint);

    // Draws now (after a pending full painting) and asks for the screen to
    // be updated.
    void Draw(const std::function<void(QPainter&)>& draw);
    // The full painting runs again before the next drawing or display.
    void Invalidate();
    // For the owner's paintEvent.
    void PaintEvent(QPaintEvent* event);
    // The client area as it will be shown, full painting done.
    const QImage& Image();

private:
    void Ensure();

    QWidget& owner;
    PaintRoutine fullPaint;
    QImage image;
    bool valid = false;
};
