// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A status-bar gadget that shows a text of the current moment. It computes the
// text each time it is painted and is repainted every 10 seconds by its own
// timer, which also runs while a modal dialog has its own event loop.
#include <QFrame>

class QDateTime;
class QTimer;

class ClockGadget : public QFrame {
    Q_OBJECT
public:
    // The text for the current moment of the platform clock.
    QString Text() const;
    bool TimerRunning() const;
    void StopTimer();

protected:
    // The gadget is `borderWidths` window-border widths wide, whatever its text.
    ClockGadget(int borderWidths, QWidget* parent);
    virtual QString Format(const QDateTime& now) const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* timer;
};
