// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window system shows part of a window again, as when another program's
// window over it goes away: the expose event X sends, delivered the same way.
#include <QCoreApplication>
#include <QExposeEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

inline void exposeWindow(QWidget& widget, const QRegion& region)
{
    QExposeEvent expose(region);
    QCoreApplication::sendEvent(widget.windowHandle(), &expose);
}

inline void exposeWindow(QWidget& widget)
{
    exposeWindow(widget, QRegion(widget.rect()));
}
