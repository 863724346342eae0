// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wrong-answer dialog: tells the child, shows the sad figure, and ends
// with 1 (try again: "&Nochmal", Enter, N) or 2 (solve: "&Lösen", Escape,
// L). It has no close box and no other way out.
#include "ui/centreddialog.h"

class IconButton;

class WrongAnswerDialog : public CentredDialog {
    Q_OBJECT
public:
    explicit WrongAnswerDialog(QWidget* parent, int resourceId = 3033);

protected:
    // The figure, AND-copied so its white ground lets the background show,
    // at x 10 and vertically centred over the whole window, frame included.
    void paintCanvas(QPainter& dc) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QImage figure;
    IconButton* retryButton;
    IconButton* solveButton;
    QPoint paintedFrameOffset;
};
