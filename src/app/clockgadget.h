// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A status-bar gadget that shows a text of the current moment: the time
// ("hh:mm", 60 border widths wide) or the date (" dd:mm:yyyy", 100 wide). It
// computes the text each time it is painted and is repainted every 10 seconds
// by its own timer, which also runs while a modal dialog has its own event loop.
#include <QFrame>

class QTimer;

class ClockGadget : public QFrame {
    Q_OBJECT
public:
    enum class Shows { Time, Date };

    explicit ClockGadget(Shows shows, QWidget* parent = nullptr);

    // The text for the current moment of the platform clock.
    QString text() const;
    bool timerRunning() const;
    void stopTimer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shows shows;
    QTimer* timer;
};
